#pragma once
// Remote values from a file on disk (a path named in the config).
#include "services/remoteconfig/RemoteSource.h"

namespace strata {

class FileRemoteSource final : public RemoteSource {
public:
    // Files beyond this size are not remote values but a mistake; they are refused.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    std::optional<std::string> Fetch(const std::string& location) override;
};

}  // namespace strata
