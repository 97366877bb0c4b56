/*
 * Picks the file or the web fetcher by the location's prefix, and packs that choice into the
 * remote config options.
 */
#include "platform/native/NativeRemoteSource.h"

namespace strata {

std::optional<std::string> NativeRemoteSource::Fetch(const std::string& location) {
    bool web = location.starts_with("http://") || location.starts_with("https://");
    if (!web) return _files.Fetch(location);
    CurlRemoteSource* curl = nullptr;
    {
        // The lock covers only the creation, so a slow download does not hold up other callers.
        std::lock_guard lock(_mutex);
        if (!_web) _web = std::make_unique<CurlRemoteSource>();
        curl = _web.get();
    }
    return curl->Fetch(location);
}

LocalRemoteConfigOptions NativeRemoteConfig(const std::string& source) {
    LocalRemoteConfigOptions options;
    options.source = source;
    options.fetcher = std::make_shared<NativeRemoteSource>();
    return options;
}

}  // namespace strata
