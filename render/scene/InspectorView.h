#pragma once
// Draws the inspector over the game as UI draw-list commands (framebuffer pixels, y down): a
// dimmed screen, a title with the selected object's path, the object tree and the selected
// object's fields. Also says what a click at a point lands on. Sizes follow the window's height.
#include "render/UiDrawList.h"
#include "render/scene/InspectorModel.h"

#include <glm/glm.hpp>

namespace strata {

struct InspectorLayout {
    UiRect title;  // two lines: what the panel is, and the selected path
    UiRect tree;
    UiRect fields;
    float rowHeight = 24.0f;
    float textSize = 17.0f;
    float indent = 16.0f;
    int treeRows = 1;
    int fieldRows = 1;
};

class InspectorView {
public:
    enum class Spot { None, Row, Arrow, Fields };
    struct Hit {
        Spot spot = Spot::None;
        int row = -1;  // a tree row
    };

    static InspectorLayout Layout(glm::vec2 screen);
    // Appends the overlay to `out`; scrolls the tree so the selection shows.
    static void Fill(InspectorModel& model, glm::vec2 screen, UiDrawList& out);
    static Hit HitTest(InspectorModel& model, glm::vec2 screen, glm::vec2 point);
};

}  // namespace strata
