// The desktop's and the browser's ad card on screens of every shape: its words at 12 pixels or
// more, and the card and its close control inside the screen.
#include "apps/client/HouseAdCard.h"
#include "render/Font.h"
#include "render/TextLayout.h"
#include "tests/landscape/GameFont.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace strata {
namespace {

using landscape::GameFont;

bool Inside(const UiRect& r, glm::vec2 screen) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f && r.y + r.height <= screen.y + 0.5f;
}

TEST(AdCardShapesTest, EveryWordIsReadableAndTheCardAndItsCloseControlOnScreen) {
    struct Shape {
        const char* name;
        glm::vec2 size;
    };
    for (Shape shape : {Shape{"phone upright", {390, 844}}, Shape{"phone sideways", {844, 390}},
                        Shape{"tablet sideways", {1024, 768}}, Shape{"desktop window", {540, 960}},
                        Shape{"wide window", {1280, 720}}}) {
        // Both kinds of ad are filled in on each screen, since the kind may change which words are
        // drawn.
        for (bool rewarded : {true, false}) {
            SCOPED_TRACE(std::string(shape.name) + (rewarded ? ", a video" : ", an interstitial"));
            AdScreenState ad;
            ad.showing = true;
            ad.kind = rewarded ? AdKind::Rewarded : AdKind::Interstitial;
            ad.secondsLeft = 9.0;
            UiDrawList list;
            HouseAdCard::Fill(ad, 15.0, shape.size, list);
            // The draw list does not say which rectangle is the card or the close control, so both
            // are asked for again, for the same size as was drawn.
            const HouseAdCard::Layout layout = HouseAdCard::LayoutFor(shape.size);
            EXPECT_TRUE(Inside(layout.card, shape.size));
            EXPECT_TRUE(Inside(layout.close, shape.size));
            int texts = 0;
            for (const UiCommand& command : list.commands)
                if (const auto* text = std::get_if<UiText>(&command)) {
                    ++texts;
                    // The applied size is what remains after a best-fit text has shrunk, so a text
                    // is judged by the size it ends up with, not by the one its style asks for.
                    const TextBlock block = TextLayout::Layout(GameFont(), text->text, text->rect, text->style);
                    EXPECT_GE(block.appliedSize, 12.0f) << "\"" << text->text << "\"";
                }
            // Without this floor an empty draw list would pass, as the loop above would have
            // nothing to judge.
            EXPECT_GE(texts, 3);
        }
    }
}

}  // namespace
}  // namespace strata
