#include "platform/web/DownloadedContentSource.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

namespace strata {

// clang-format off
// 0: never asked for, 1: on its way, 2: written into the folder, 3: could not be had.
EM_JS(int, strata_download_state, (const char* file), {
    var downloads = Module.strataDownloads;
    if (!downloads) return 0;
    var state = downloads[UTF8ToString(file)];
    return state === undefined ? 0 : state;
});

// Fetches `url` and writes the body to `file` in the in-memory file system.
EM_JS(void, strata_download_start, (const char* url, const char* file), {
    var downloads = Module.strataDownloads = Module.strataDownloads || {};
    var target = UTF8ToString(file);
    var from = UTF8ToString(url);
    if (downloads[target] !== undefined) return;
    downloads[target] = 1;
    fetch(from)
        .then(function (response) {
            if (!response.ok) throw new Error("HTTP " + response.status);
            return response.arrayBuffer();
        })
        .then(function (body) {
            FS.mkdirTree(target.substring(0, target.lastIndexOf("/")));
            FS.writeFile(target, new Uint8Array(body));
            downloads[target] = 2;
        })
        .catch(function (e) {
            console.error("Content: " + from + " could not be downloaded (" + e + ")");
            downloads[target] = 3;
        });
});
// clang-format on

DownloadedContentSource::DownloadedContentSource(std::string root, std::string siteFolder)
    : _folder(root), _root(std::move(root)), _siteFolder(std::move(siteFolder)) {}

bool DownloadedContentSource::Arrived(const std::string& relativePath) const {
    // An unsafe path is the folder's to refuse (with its own message), not a download.
    if (!DirectoryContentSource::IsSafeRelativePath(relativePath)) return true;
    std::error_code ec;
    const std::string file = _root + "/" + relativePath;
    if (std::filesystem::is_regular_file(file, ec)) return true;
    switch (strata_download_state(file.c_str())) {
        case 0: Prefetch(relativePath); return false;
        case 1: return false;
        default: return true;
    }
}

void DownloadedContentSource::Prefetch(const std::string& relativePath) const {
    if (!DirectoryContentSource::IsSafeRelativePath(relativePath)) return;
    std::error_code ec;
    const std::string file = _root + "/" + relativePath;
    if (std::filesystem::is_regular_file(file, ec)) return;
    strata_download_start((_siteFolder + relativePath).c_str(), file.c_str());
}

}  // namespace strata
