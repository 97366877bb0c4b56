#pragma once
// The desktop's way to the remote values: http(s) URLs through curl, anything else as a file path.
#include <memory>
#include <mutex>

#include "platform/native/CurlRemoteSource.h"
#include "platform/native/FileRemoteSource.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace strata {

class NativeRemoteSource final : public RemoteSource {
public:
    std::optional<std::string> Fetch(const std::string& location) override;

private:
    FileRemoteSource _files;
    std::mutex _mutex;
    std::unique_ptr<CurlRemoteSource> _web;  // made on the first URL, so file-only runs need no network stack
};

// The remote configuration of the desktop apps (the window and strata-sim alike): the settings
// file's source (a path, taken from the working folder, or an http(s) URL) read through this
// fetcher. An empty source leaves the game host to serve the tuning the game ships.
LocalRemoteConfigOptions NativeRemoteConfig(const std::string& source);

}  // namespace strata
