#pragma once
// What the screen-shape tests share: the game's own font, loaded once, to measure drawn words
// with, and a named screen size that prints as its name in the test output.
#include "render/Font.h"

#include <gtest/gtest.h>

#include <ostream>

namespace strata::landscape {

inline const Font& GameFont() {
    static Font font;
    static const bool loaded = font.LoadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

struct Shape {
    const char* name;
    int width, height;
};
inline void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

}  // namespace strata::landscape
