#pragma once
// The page's content: the packed folder at /content, and beside it the files the site keeps apart
// so the first visit stays small (the worlds after the first), downloaded from the site into
// that folder the first time they are asked for. Once the first frame of play is drawn the page
// fetches the rest in the background (Prefetch), so the service worker holds them for playing
// offline later.
#include "engine/core/ContentSource.h"
#include "platform/portable/DirectoryContentSource.h"

#include <string>

namespace strata {

class DownloadedContentSource final : public ContentSource {
public:
    // `root` is the packed folder; `siteFolder` where the site serves the kept-apart files from
    // ("content/": worlds/World_1.json is fetched as content/worlds/World_1.json).
    DownloadedContentSource(std::string root, std::string siteFolder);

    std::optional<std::string> ReadText(const std::string& relativePath) const override {
        return _folder.ReadText(relativePath);
    }
    // In the folder, or fetched and written there, or given up on (the reason is in the log).
    bool Arrived(const std::string& relativePath) const override;
    // Starts a download of a file the folder does not hold yet; nothing when it is there.
    void Prefetch(const std::string& relativePath) const;

private:
    DirectoryContentSource _folder;
    std::string _root;
    std::string _siteFolder;
};

}  // namespace strata
