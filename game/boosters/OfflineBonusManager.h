#pragma once
// Offline earnings: when the player comes back, after a restart or from the background, an
// offer pays for the time away. The base grows with the minutes away up to a cap and follows
// the current upgrade prices; the player takes it plainly, triples it for gems or multiplies it
// by five with a rewarded video.
//
// Saved keys:
//   OfflineGetRewardString           text  the moment the game was last left, local time, form "O"
//   ShowOfflineEarningAfterVideoAdd  int   1: the next return may bring an offer; 0: it follows a
//                                          rewarded video (cleared by the reward buttons)
#include "game/economy/Money.h"
#include "game/ui/BasePanel.h"
#include "game/ui/HapticFeedback.h"

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <string>

namespace strata {

class Text;

class OfflineBonusManager : public BasePanel {
public:
    static constexpr const char* OfflineGetTimeString = "OfflineGetRewardString";
    static constexpr const char* Fmt = "O";

    int gemsRequiredToGetReward = 10;
    float minimumTimeToShowOfflineReward = 30.0f;  // seconds away that earn an offer
    Text* offlineRewardText = nullptr;
    Text* offlineX3RewardText = nullptr;
    Text* offlineX5RewardText = nullptr;
    GameObject* offlinePanel = nullptr;  // the visible panel; this component's object stays active
    // How long the player was away and how much of it the offer pays for, so a cap is never a
    // silent one ("3 h away, paid for 1 h").
    Text* offlineTimeText = nullptr;

    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    // The autosave moves the moment of leaving on with play, so a game that is killed, not
    // left, is paid for the time after the kill only; never before this launch's offer was
    // worked out from the moment the last run left.
    void OnSaveState() override;

    void CalculateOfflineReward();
    void SaveOfflineTime();
    void OnOfflineBackButtonClick();
    void GetX3RewardWithGems();
    void GetX5RewardWithRv();
    void OpenPanel() override;
    void ClosePanel() override;

    const Money& offlineMoney() const { return _offlineMoney; }
    bool isOfferOpen() const;

    // "45 min away, paid for 45 min", "3 h away, paid for 1 h": whole minutes below a day,
    // whole hours beyond. maxHours is the cap of the counted time.
    static std::string AwayText(const TimeSpan& away, double maxHours);
    // The part of the time away that the offer pays for: all of it up to the cap.
    static double PaidSeconds(const TimeSpan& away, double maxHours);
    static std::string DurationText(double seconds);

    static void Reflect();

private:
    void Returned();
    // Closes the offer and pays `factor` times it, with a haptic pulse of the given length.
    void Claim(double factor, float pulseMilliseconds, HapticFeedback feedback);

    bool _leftMomentRead = false;
    DateTime _lastBonusGetDate;
    TimeSpan _timer;
    double _paidSeconds = 0.0;  // of _timer, for the statistics when the offer is claimed
    Money _offlineMoney{0.0};
};

}  // namespace strata
