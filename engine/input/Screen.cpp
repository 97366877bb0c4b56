/*
 * Keeps one screen size for the whole process; SetSize changes both dimensions or, if either is
 * invalid, neither.
 */
#include "engine/input/Screen.h"

namespace strata {

namespace {
int g_width = Screen::defaultWidth;
int g_height = Screen::defaultHeight;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) return;
    g_width = width;
    g_height = height;
}

}  // namespace strata
