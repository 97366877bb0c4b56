#pragma once
// Whether a label's words fit the box it is drawn in. The box is the UI model's (the element's
// rectangle on the screen); the words are measured with the renderer's own font and layout
// rules (wrapped at the box width, shrunk to fit when the label asks for it), so what passes
// here is what a player sees whole.
#include <memory>
#include <string>
#include <unordered_map>

namespace strata {
class Font;
class Text;
}  // namespace strata

namespace strata::play {

class TextFit {
public:
    TextFit();
    ~TextFit();

    bool ready() const;
    // Why this drawn label does not fit its box ("" when it does, or when it is not drawn).
    std::string Overflow(const Text& text);

private:
    std::unique_ptr<Font> _font;
    std::unordered_map<std::string, std::string> _seen;  // the same label in the same box, same answer
};

}  // namespace strata::play
