#pragma once
// The publisher path's consent state: consented once the slider dialog was validated (the
// store's "gdpr_agreement"), else not consented in a consent region and not concerned elsewhere.
// A plain object owned by the bundle manager.
#include "game/consent/GDPRState.h"

namespace strata {

class GDPRHandler;

class GDPRManager {
public:
    static constexpr const char* kAgreementKey = "gdpr_agreement";

    // Reads the stored agreement and the device's region. Without a device the region is not
    // known and the state stays UNKNOWN, which asks.
    GDPRManager();

    GDPRState userState = GDPRState::UNKNOWN;

    bool ShouldAskConsent() const { return userState == GDPRState::NONCONSENTED || userState == GDPRState::UNKNOWN; }
    // Stores the agreement at once and tells the handler.
    void GrantConsent();
    void SetHandler(GDPRHandler* handler) { _handler = handler; }

private:
    GDPRHandler* _handler = nullptr;
};

}  // namespace strata
