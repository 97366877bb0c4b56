#pragma once
// Told when the player has granted consent through the publisher's slider dialog.
namespace strata {

class GDPRHandler {
public:
    virtual ~GDPRHandler() = default;
    virtual void GrantGDPRConsent() = 0;
};

}  // namespace strata
