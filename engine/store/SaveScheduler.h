#pragma once
// When the running game saves on its own (the autosave). The managers keep the player's state
// in memory and write it only when asked, so without this a kill lost everything since the last
// pause. Every few seconds of play the host asks every component to write its state and saves;
// the store commits only the keys that changed, so a pass over an idle game writes nothing.
// While the game is paused or out of focus it does not save: the leave-saves of that moment
// (the offline moment among them) stand until the player is back.
namespace strata {

struct SaveSchedulerOptions {
    // Real seconds of play between two passes. Below five, so a kill at any moment (even in the
    // middle of a save) loses less than five seconds of play; above two, so saves are coalesced.
    double interval = 4.0;
};

class SaveScheduler {
public:
    explicit SaveScheduler(SaveSchedulerOptions options = {}) : _options(options) {}

    // One frame of real time has passed; true when a pass is due now.
    bool Tick(double realDelta);
    // The app left the front (paused or out of focus) or came back.
    void SetAway(bool away);
    bool away() const { return _away; }
    // A launch starts the count afresh.
    void Restart();
    double interval() const { return _options.interval; }

private:
    SaveSchedulerOptions _options;
    double _sinceLastPass = 0.0;
    bool _away = false;
};

}  // namespace strata
