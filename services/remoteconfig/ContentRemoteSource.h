#pragma once
// Serves remote values from a file of the game's own content. The tuning the game ships lives
// there and reaches the preferences the way a live configuration would (fetch, activate, apply),
// so the code's defaults stay the fail-over values of a launch that gets nothing.
#include <optional>
#include <string>

#include "engine/core/ContentSource.h"
#include "services/remoteconfig/RemoteSource.h"

namespace strata {

class ContentRemoteSource final : public RemoteSource {
public:
    // The content must outlive the source (the app's content folder lives as long as the app).
    explicit ContentRemoteSource(const ContentSource* content) : _content(content) {}
    // `location` is a path inside the content folder. Reading a folder's file from a worker
    // thread is safe: the content source keeps no state between reads.
    std::optional<std::string> Fetch(const std::string& location) override {
        return _content ? _content->ReadText(location) : std::nullopt;
    }

    // Where the shipped tuning lives in the content folder.
    static constexpr const char* kShippedTuning = "remote-config.json";

private:
    const ContentSource* _content;
};

}  // namespace strata
