#include "platform/web/BrowserLocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace strata {

// clang-format off
EM_JS(char*, strata_storage_read, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// One setItem replaces the whole text at once: a closed tab leaves the old text or the new one.
EM_JS(int, strata_storage_write, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        console.error("Save: local storage refused the write: " + e);
        return 0;
    }
});
// clang-format on

std::optional<std::string> BrowserLocalStorage::Read(const std::string& key) const {
    char* text = strata_storage_read(key.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool BrowserLocalStorage::Write(const std::string& key, const std::string& text) {
    return strata_storage_write(key.c_str(), text.c_str()) != 0;
}

}  // namespace strata
