#include "platform/native/CurlRemoteSource.h"

#include <curl/curl.h>

#include <memory>

#include "engine/log/Debug.h"

namespace strata {

namespace {

struct Body {
    std::string text;
    bool tooLarge = false;
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    std::size_t bytes = size * count;
    if (body->text.size() + bytes > CurlRemoteSource::kMaxBytes) {
        body->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

}  // namespace

CurlRemoteSource::CurlRemoteSource() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlRemoteSource::~CurlRemoteSource() { curl_global_cleanup(); }

std::optional<std::string> CurlRemoteSource::Fetch(const std::string& location) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return std::nullopt;
    Body body;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, location.c_str());
    // The URL comes from the config file: never let it reach file://, smb:// and the like.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);

    CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        // The URL may carry a key, so only curl's own reason is logged.
        Debug::LogWarning(std::string("Remote config request failed: ") +
                          (body.tooLarge ? "answer too large" : curl_easy_strerror(code)));
        return std::nullopt;
    }
    return std::move(body.text);
}

}  // namespace strata
