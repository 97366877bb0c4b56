#pragma once
// Install attribution: tells where the player's install came from. The game gets the service's
// handle for its account key and, through it, opts the user in, connects (starts or resumes
// tracking) and sends named events. Main thread.
#include <memory>
#include <string>

namespace strata {

class AttributionHandle {
public:
    virtual ~AttributionHandle() = default;
    virtual void OptIn() = 0;
    virtual void Connect() = 0;
    virtual void SendEvent(const std::string& name) = 0;
    virtual void SendEvent(const std::string& name, const std::string& value) = 0;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    // The handle for an account key; the key is the account's secret and is never logged.
    virtual std::shared_ptr<AttributionHandle> HandleFor(const std::string& apiKey) = 0;
};

}  // namespace strata
