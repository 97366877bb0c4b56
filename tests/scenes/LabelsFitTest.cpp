// Short labels of the gameplay screen stay on one line in their boxes, with every text they can
// show, measured with the game's own font the way the renderer lays them out (words wrap at the
// box's width; a best-fit label shrinks to its smallest size first).
#include "SimSession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "render/Font.h"
#include "render/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace strata::test;

namespace {

// The font is loaded on the first call and kept until the program ends, so the returned reference
// stays valid. The result of loading is checked on every call, so a missing font fails each test
// that uses it, not just the first.
const strata::Font& GameFont() {
    static strata::Font font;
    static const bool loaded = font.LoadFile(STRATA_SOURCE_DIR "/content/fonts/Comfortaa-Bold.ttf");
    EXPECT_TRUE(loaded);
    return font;
}

// A label's path below the canvas and the texts to try in it. Listed texts replace the current
// one, so add it to the list if it should be measured as well.
struct Label {
    const char* object;
    std::vector<std::string> texts;  // empty: the text it has
};

TEST(LabelsFitTest, ShortLabelsKeepToOneLineWithEveryTextTheyShow) {
    SimSession s;
    s.Launch();
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    const std::string c = "/GamePlay/Canvas/";
    // Timers and factors change during play, so their longest forms are listed here, such as "99h
    // 59m 59s". A label that can show a new, longer text needs it added, because the test sees
    // only these and the text of labels with an empty list.
    const std::vector<Label> labels = {
        {"PermanentBadge/PermanentButton/Label", {"for 5 min", "add 15 min"}},
        {"PermanentBadge/PermanentButton/Title", {}},
        {"BoosterStrip/TimerStrip/TimerBack/TimerText", {"00m 00s", "59m 59s", "99h 59m 59s"}},
        {"BoosterStrip/TimerStrip/Multiplier", {"x2", "x15"}},
        {"BoosterStrip/SpeedChip/TimerBack/TimerText", {"00m 30s"}},
        {"BoosterStrip/GoldenChip/TimerBack/TimerText", {"00m 30s"}},
        {"BoosterStrip/GoldenChip/Factor", {"x4"}},
        {"NotEnoughPanel/Card/ShopButton/Label", {}},
        {"SuperBoosterPanel/Card/VideoButton/Label", {}},
        {"SpeedBoosterPanel/Card/VideoButton/Label", {}},
        {"GoldenDigPanel/Window/VideoButton/Label", {}},
        {"NextWorldPanel/NextWorldButton/Label", {}},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.object);
        strata::GameObject* go = strata::Engine::Current().ResolvePath(c + label.object);
        ASSERT_NE(go, nullptr);
        const strata::Text* text = go->GetComponent<strata::Text>();
        const strata::RectTransform* rect = go->GetComponent<strata::RectTransform>();
        ASSERT_TRUE(text && rect);
        const float width = rect->rect().width;
        // A best-fit label is measured at its smallest size, the last it can shrink to. If the
        // text still wraps there, no allowed size keeps it on one line.
        const float size = static_cast<float>(text->bestFit ? text->bestFitMinSize : text->fontSize);
        std::vector<std::string> texts = label.texts;
        if (texts.empty()) texts.push_back(text->text);
        for (const std::string& t : texts) {
            // Counts the lines after wrapping at the box's width; the message gives the unwrapped
            // width, which shows how much room is lacking.
            EXPECT_EQ(strata::TextLayout::SplitLines(GameFont(), t, size, width).size(), 1u)
                << "\"" << t << "\" at " << size << " in " << width << " units is "
                << strata::TextLayout::LineWidth(GameFont(), t, size) << " wide";
        }
    }
}

// Every text of the offers and the booster row fits its box, as the renderer lays it out: words
// wrap at the box's width, a best-fit text shrinks from its largest size until it fits.
TEST(LabelsFitTest, TheTextsOfTheOffersAndTheBoosterRowFitTheirBoxes) {
    SimSession s;
    s.Launch();
    ASSERT_EQ(s.RunUntilLoaded()["met"], true);
    const strata::Font& font = GameFont();
    for (const char* root : {"GoldenDigPanel", "SpeedBoosterPanel", "SuperBoosterPanel", "LevelUpPanel", "ShopPanel",
                             "NotEnoughPanel", "NextWorldPanel", "BoosterStrip", "PermanentBadge"}) {
        strata::GameObject* panel = strata::Engine::Current().ResolvePath(std::string("/GamePlay/Canvas/") + root);
        ASSERT_NE(panel, nullptr) << root;
        for (const strata::Text* text : panel->GetComponentsInChildren<strata::Text>(true)) {
            // An empty label has nothing to measure; its text is filled in later, if at all.
            if (text->text.empty()) continue;
            const strata::RectTransform* rect = text->gameObject->GetComponent<strata::RectTransform>();
            ASSERT_NE(rect, nullptr);
            const strata::Rect box = rect->rect();
            float size = static_cast<float>(text->bestFit ? text->bestFitMaxSize : text->fontSize);
            if (text->bestFit) {
                // Lines wrap at the box's width here already, so the text is wider than the box
                // only when a single word does not fit.
                const glm::vec2 natural = strata::TextLayout::Measure(font, text->text, size, box.width);
                float fit = 1.0f;
                if (natural.x > box.width) fit = std::min(fit, box.width / natural.x);
                if (natural.y > box.height) fit = std::min(fit, box.height / natural.y);
                // The tighter of the two ratios wins. In a box 200 wide and 50 high, a text that
                // measures 180 by 100 at size 40 gets 50 / 100 = 0.5 and is set at size 20.
                size *= fit;
            }
            // Measured again at the final size, because smaller words may share a line and wrap
            // differently from before.
            const glm::vec2 laid = strata::TextLayout::Measure(font, text->text, size, box.width);
            const std::string where = std::string(root) + ": \"" + text->text + "\" in " + text->gameObject->name;
            // One unit of slack in each direction absorbs rounding in the layout.
            EXPECT_LE(laid.x, box.width + 1.0f) << where << " is " << laid.x << " wide in " << box.width;
            EXPECT_LE(laid.y, box.height + 1.0f) << where << " is " << laid.y << " high in " << box.height;
            if (text->bestFit) {
                // Half a unit of slack here too: with a smallest size of 18, a result of 17.6
                // passes and 17.4 fails. Without this check a text could pass the two above by
                // shrinking until it is unreadable.
                EXPECT_GE(size + 0.5f, static_cast<float>(text->bestFitMinSize))
                    << where << " shrinks below its smallest size";
            }
        }
    }
}

}  // namespace
