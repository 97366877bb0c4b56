#pragma once
// Reads UTF-8 one codepoint at a time; a broken sequence reads as U+FFFD and never stops the text.
#include <cstdint>
#include <string_view>

namespace strata {

class Utf8 {
public:
    static constexpr std::uint32_t Replacement = 0xFFFD;

    // Decodes the codepoint at `pos` and moves `pos` past it.
    static std::uint32_t Next(std::string_view text, std::size_t& pos) {
        const auto lead = static_cast<unsigned char>(text[pos++]);
        if (lead < 0x80) return lead;
        int extra = 0;
        std::uint32_t cp = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            return Replacement;
        }
        for (int i = 0; i < extra; ++i) {
            if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return Replacement;
            cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3Fu);
        }
        return cp;
    }
};

}  // namespace strata
