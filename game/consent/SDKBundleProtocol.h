#pragma once
// What the publisher's bundle manager calls once consent is granted: the start-up path that
// waits for it.
namespace strata {

class SDKBundleProtocol {
public:
    virtual ~SDKBundleProtocol() = default;
    virtual void GDPRPopupAccepted() = 0;
};

}  // namespace strata
