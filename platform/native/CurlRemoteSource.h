#pragma once
// Remote values from an http:// or https:// URL, through libcurl. Only those two schemes, also
// across redirects; certificates are verified; answers other than 2xx count as unreachable.
#include "services/remoteconfig/RemoteSource.h"

namespace strata {

class CurlRemoteSource final : public RemoteSource {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr long kTimeoutSeconds = 10;

    CurlRemoteSource();
    ~CurlRemoteSource() override;
    CurlRemoteSource(const CurlRemoteSource&) = delete;
    CurlRemoteSource& operator=(const CurlRemoteSource&) = delete;

    std::optional<std::string> Fetch(const std::string& location) override;
};

}  // namespace strata
