#pragma once
// Where the engine reads its content files (scenes, prefabs, worlds). The platform supplies
// one that reads a folder; tests may use a map of texts.
#include <map>
#include <optional>
#include <string>

namespace strata {

class ContentSource {
public:
    virtual ~ContentSource() = default;
    // Reads a file by a path relative to the content root ("scenes/GamePlay.json").
    virtual std::optional<std::string> ReadText(const std::string& relativePath) const = 0;
    // False while the file is still on its way: a browser downloads the larger worlds only when
    // they are first asked for. Readers that can wait (the addressable assets) ask again on a
    // later frame; a file that cannot come at all counts as arrived, and ReadText then says so.
    virtual bool Arrived(const std::string& relativePath) const {
        (void)relativePath;
        return true;
    }
};

class MemoryContentSource final : public ContentSource {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> ReadText(const std::string& relativePath) const override {
        auto it = files.find(relativePath);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

}  // namespace strata
