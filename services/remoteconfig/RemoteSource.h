#pragma once
// Reaches the place that holds the remote values: a JSON file or an HTTP(S) URL named in the
// config. The platform implements it, so the service itself does no I/O.
#include <optional>
#include <string>

namespace strata {

class RemoteSource {
public:
    virtual ~RemoteSource() = default;
    // The whole text at `location`, or nullopt when it cannot be had. May block; the service
    // calls it from its fetch task.
    virtual std::optional<std::string> Fetch(const std::string& location) = 0;
};

}  // namespace strata
