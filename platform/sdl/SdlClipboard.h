#pragma once
// The desktop's clipboard, for moving a save as text.
#include <optional>
#include <string>

namespace strata {

class SdlClipboard {
public:
    static bool Set(const std::string& text);
    // Nothing when the clipboard holds no text.
    static std::optional<std::string> Get();
};

}  // namespace strata
