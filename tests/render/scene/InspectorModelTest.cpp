// The developer's inspector without a window: the flattened object tree, opening and closing,
// the selection's limits and how it survives objects going, the field rows of a component, and
// where a click on the drawn panel lands.
#include "render/scene/InspectorModel.h"
#include "render/scene/InspectorView.h"
#include "tests/engine/core/EngineFixture.h"

#include <string>
#include <variant>
#include <vector>

namespace strata::test {
namespace {

// A component with a number, a string and an object reference, so that the field rows cover each
// of these kinds of value.
class InspectorProbe : public Component {
public:
    int count = 3;
    std::string label = "ore";
    GameObject* target = nullptr;
    // Fields are shown in the order they are registered here. The fixture calls this anew for each
    // test, so registering the same type again has to be harmless.
    static void Reflect() {
        Registrar<InspectorProbe>("InspectorProbe")
            .Field("count", &InspectorProbe::count)
            .Field("label", &InspectorProbe::label)
            .Field("target", &InspectorProbe::target);
    }
};

// Naming the base type in the registrar is what brings the inherited fields along; they are listed
// after the type's own.
class InspectorDeepProbe : public InspectorProbe {
public:
    bool deep = true;
    static void Reflect() {
        Registrar<InspectorDeepProbe, InspectorProbe>("InspectorDeepProbe").Field("deep", &InspectorDeepProbe::deep);
    }
};

class InspectorModelTest : public EngineTest {
protected:
    InspectorModelTest() {
        InspectorProbe::Reflect();
        InspectorDeepProbe::Reflect();
        // Mine:
        //   Root
        //     A
        //     B
        //       C
        //   Other
        root = engine.CreateGameObject("Root");
        a = engine.CreateGameObject("A", &root->transform);
        b = engine.CreateGameObject("B", &root->transform);
        c = engine.CreateGameObject("C", &b->transform);
        other = engine.CreateGameObject("Other");
        other->SetActive(false);
        // The scene's name is taken from the engine, so the expected labels and paths do not
        // depend on what the base fixture calls it.
        scene = engine.activeScene()->name;
    }

    // One string per row, indented two spaces per level. Comparing the whole list checks order,
    // nesting and visibility in one go.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (const InspectorRow& row : model.rows())
            out.push_back(std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.label);
        return out;
    }
    // Needs a selection: with -1 the index becomes huge and at() throws.
    std::string Selected() const { return model.rows().at(static_cast<std::size_t>(model.selected())).label; }
    // The first visible row with this label, or -1 if it is inside a closed row. Indices shift
    // whenever rows open, close or move, so tests look them up again instead of keeping them.
    int RowOf(const std::string& label) const {
        for (int i = 0; i < static_cast<int>(model.rows().size()); ++i)
            if (model.rows()[static_cast<std::size_t>(i)].label == label) return i;
        return -1;
    }
    void Refresh() { model.Refresh(&engine); }
    // Opens the path down to C and selects it.
    void SelectC() {
        // B has no row until Root is open, and C none until B is. That is why each opening is
        // followed by a refresh before the next lookup; without it RowOf would return -1.
        Refresh();
        model.Select(RowOf("Root"));
        model.ExpandSelected();
        Refresh();
        model.Select(RowOf("B"));
        model.ExpandSelected();
        Refresh();
        model.Select(RowOf("C"));
        Refresh();
    }

    // The model does not watch the engine. It sees new, moved or destroyed objects only when
    // Refresh is called.
    InspectorModel model;
    // These pointers do not own their objects. After a test destroys one, its pointer must not be
    // used again, nor those of its children.
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    GameObject* other = nullptr;
    std::string scene;
};

TEST_F(InspectorModelTest, ScenesShowOpenAndObjectsClosedWithTheFirstRowSelected) {
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "  Other"}));
    const auto& rows = model.rows();
    EXPECT_TRUE(rows[0].scene);
    EXPECT_TRUE(rows[0].expanded);
    EXPECT_TRUE(rows[1].hasChildren);
    EXPECT_FALSE(rows[1].expanded);
    EXPECT_FALSE(rows[2].hasChildren);
    EXPECT_FALSE(rows[2].active) << "an inactive object is shown as such";
    // Nothing was selected by hand; the first refresh puts the selection on the first row.
    EXPECT_EQ(model.selected(), 0);
    EXPECT_EQ(model.selectedPath(), "/" + scene);
}

TEST_F(InspectorModelTest, RightOpensThenStepsInAndLeftStepsOutThenCloses) {
    Refresh();
    model.Select(1);
    model.ExpandSelected();
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "    A", "    B", "  Other"}));
    EXPECT_EQ(Selected(), "Root");

    // The same key now moves instead of opening, since Root is already open. Only the selection
    // changes, so no refresh is needed to see it.
    model.ExpandSelected();
    EXPECT_EQ(Selected(), "A") << "on an open row Right steps to its first child";
    model.ExpandSelected();
    EXPECT_EQ(Selected(), "A") << "a leaf has nothing to open";

    model.CollapseSelected();
    EXPECT_EQ(Selected(), "Root") << "on a leaf Left steps to the parent";
    model.CollapseSelected();
    // Read before the refresh on purpose: closing takes the rows away at once. The refresh after
    // it then shows that rebuilding the tree does not open Root again.
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "  Other"}));
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "  Other"})) << "closed stays closed";

    // Root is closed by now, so Left steps out to the scene, and the next Left closes the scene
    // itself.
    model.CollapseSelected();
    EXPECT_EQ(Selected(), scene);
    model.CollapseSelected();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene})) << "a scene closes too";
}

TEST_F(InspectorModelTest, ClosingARowUnderTheSelectionMovesTheSelectionUpToIt) {
    SelectC();
    ASSERT_EQ(Selected(), "C");
    model.Toggle(RowOf("Root"));
    // C is no longer visible, and the selection may not stay on a hidden row, so it goes to the
    // row that was closed.
    EXPECT_EQ(Selected(), "Root");
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "  Other"}));

    // Reopening brings back what was open inside.
    model.Toggle(RowOf("Root"));
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root", "    A", "    B", "      C", "  Other"}));
    // The open state of B was remembered, but the selection was not: it stays on Root and does not
    // jump back to C.
    EXPECT_EQ(Selected(), "Root");
}

TEST_F(InspectorModelTest, TheSelectionStaysOnTheRowsAndTheTreeScrollsToIt) {
    SelectC();
    // Six rows are showing, so last is 5: the scene, Root, A, B, C and Other.
    const int last = static_cast<int>(model.rows().size()) - 1;
    // Steps far beyond either end stop at the first or last row; the selection does not wrap
    // around.
    model.MoveSelection(-100);
    EXPECT_EQ(model.selected(), 0);
    model.MoveSelection(100);
    EXPECT_EQ(model.selected(), last);
    // With two rows in view and row 5 selected, the top is 4.
    EXPECT_EQ(model.TreeTop(2), last - 1) << "the selection is the last row in view";
    model.MoveSelection(-3);
    // The selection is now row 2, above the old top of 4, so the view scrolls up just far enough
    // to make it the top row. TreeTop thus depends on where it was before; worked out from the
    // selection alone it could as well be 1.
    EXPECT_EQ(model.TreeTop(2), last - 3);
    EXPECT_EQ(model.TreeTop(100), 0) << "a list that shows everything does not scroll";
}

TEST_F(InspectorModelTest, TheSelectionFollowsItsObjectWhenRowsMove) {
    SelectC();
    // The new first child pushes C from row 4 to row 5. A selection kept as a bare index would now
    // be on B.
    engine.CreateGameObject("Early", &root->transform)->transform.SetSiblingIndex(0);
    Refresh();
    EXPECT_EQ(Selected(), "C");
    EXPECT_EQ(model.selectedPath(), "/" + scene + "/Root/B/C");
}

TEST_F(InspectorModelTest, ADestroyedSelectionGoesToItsNearestAncestorStillThere) {
    SelectC();
    engine.Destroy(c);
    // A frame has to run between Destroy and Refresh so that the object is gone when the tree is
    // read.
    Frames(1);
    Refresh();
    EXPECT_EQ(Selected(), "B");
    EXPECT_FALSE(model.rows()[static_cast<std::size_t>(model.selected())].hasChildren);
    EXPECT_EQ(model.selectedPath(), "/" + scene + "/Root/B");

    // The selection is on B, and destroying Root takes B along. The search goes up past both and
    // ends at the scene.
    engine.Destroy(root);
    Frames(1);
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Other"}));
    EXPECT_EQ(Selected(), scene);
}

TEST_F(InspectorModelTest, ADestroyedRootSelectionGoesToItsScene) {
    Refresh();
    model.Select(RowOf("Other"));
    engine.Destroy(other);
    Frames(1);
    Refresh();
    EXPECT_EQ(Labels(), (std::vector<std::string>{scene, "  Root"}));
    EXPECT_EQ(Selected(), scene);
    EXPECT_TRUE(model.fields().empty()) << "a scene has no fields";
}

TEST_F(InspectorModelTest, TheFieldsOfTheSelectedObjectAreItsComponentsWithTheirValues) {
    // Set up before SelectC, whose last refresh then reads these values.
    auto* probe = c->AddComponent<InspectorDeepProbe>();
    probe->count = 7;
    probe->target = a;
    probe->SetEnabled(false);
    SelectC();

    std::vector<std::string> rows;
    // Headers become [Name], with " off" for a disabled component, and fields become name = value,
    // so that one comparison covers the rows and their order.
    for (const InspectorField& f : model.fields())
        rows.push_back(f.header ? "[" + f.name + (f.enabled ? "]" : " off]") : f.name + " = " + f.value);
    // The object's own block comes first, then its components. Values are shown as JSON, which is
    // why strings are in quotes, and an object reference appears as the quoted path of its target.
    const std::vector<std::string> want{"[GameObject]",
                                        "activeSelf = true",
                                        "tag = \"Untagged\"",
                                        "layer = 0",
                                        "position = [0.0,0.0,0.0]",
                                        "localPosition = [0.0,0.0,0.0]",
                                        "localScale = [1.0,1.0,1.0]",
                                        "[InspectorDeepProbe off]",
                                        "deep = true",
                                        "count = 7",
                                        "label = \"ore\"",
                                        "target = \"/" + scene + "/Root/A\""};
    EXPECT_EQ(rows, want) << "the type's own fields, then the inherited ones";

    // Values are read again on every refresh.
    probe->label = "gold";
    Refresh();
    // The target is the last row and the label the one before it. The target is checked as well,
    // to show that changing the label left it alone.
    EXPECT_EQ(model.fields().back().value, "\"/" + scene + "/Root/A\"");
    EXPECT_EQ(model.fields()[model.fields().size() - 2].value, "\"gold\"");
}

TEST_F(InspectorModelTest, ValuesPassThroughTheEncoderAndLongOnesAreCut) {
    // The encoder turns numbers into strings with a # in front and passes everything else through,
    // so its effect is easy to spot. This model is separate from the fixture's and needs its own
    // refresh and selection.
    InspectorModel encoded([](const nlohmann::json& v) { return v.is_number() ? nlohmann::json("#" + v.dump()) : v; });
    auto* probe = root->AddComponent<InspectorProbe>();
    probe->label = std::string(400, 'x');
    encoded.Refresh(&engine);
    encoded.Select(1);
    encoded.Refresh(&engine);
    const auto& fields = encoded.fields();
    ASSERT_GE(fields.size(), 3u);
    // Row 3 comes after the header, activeSelf and tag. The number 0 becomes the string #0, and
    // writing that as JSON adds the quotes.
    EXPECT_EQ(fields[3].value, "\"#0\"") << "layer, through the encoder";
    const std::string& label = fields[fields.size() - 2].value;
    // The 400 characters exceed the limit, so the value is cut to kLongestValue and the three dots
    // are added on top of it.
    EXPECT_EQ(label.size(), InspectorModel::kLongestValue + 3);
    EXPECT_EQ(label.substr(label.size() - 3), "...");
}

TEST_F(InspectorModelTest, WithoutAnEngineNothingShows) {
    // Fills the model first, so that the refresh without an engine has rows, fields and a
    // selection to clear.
    SelectC();
    model.Refresh(nullptr);
    EXPECT_TRUE(model.rows().empty());
    EXPECT_TRUE(model.fields().empty());
    EXPECT_EQ(model.selected(), -1);
    EXPECT_EQ(model.selectedPath(), "");
    // With no rows, moving, opening and closing must do nothing; any of them indexing the selected
    // row would read at -1.
    model.MoveSelection(1);
    model.ExpandSelected();
    model.CollapseSelected();
    EXPECT_EQ(model.selected(), -1);
}

TEST_F(InspectorModelTest, TheDrawnPanelIsClippedAndClicksLandOnRowsAndSigns) {
    SelectC();
    const glm::vec2 screen{540, 960};
    UiDrawList list;
    InspectorView::Fill(model, screen, list);
    // Counts clips as they open and close. The depth may not drop below zero on the way and must
    // end at zero, or the panel's clip would carry over to whatever is drawn next.
    int depth = 0, texts = 0;
    for (const UiCommand& command : list.commands) {
        if (std::holds_alternative<UiPushClip>(command)) ++depth;
        if (std::holds_alternative<UiPopClip>(command)) --depth;
        if (std::holds_alternative<UiText>(command)) ++texts;
        EXPECT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // More texts than tree rows, because the field rows and other labels are drawn too.
    EXPECT_GT(texts, static_cast<int>(model.rows().size()));

    const InspectorLayout l = InspectorView::Layout(screen);
    // Rows start 0.4 of a row height below the top of the tree, and the half aims at the middle of
    // the row. Row 1 is therefore hit 1.9 row heights down. This has to match the spacing used for
    // drawing and hit testing.
    auto rowCentreY = [&](int row) {
        return l.tree.y + l.rowHeight * 0.4f + (static_cast<float>(row) + 0.5f) * l.rowHeight;
    };
    const int rootRow = RowOf("Root");
    // The sign sits in the middle of its indent step, so at depth d it is d + 0.5 indents in, here
    // 1.5.
    const float signX = l.tree.x + l.rowHeight * 0.4f + l.indent * 1.5f;  // depth 1
    InspectorView::Hit hit = InspectorView::HitTest(model, screen, {signX, rowCentreY(rootRow)});
    EXPECT_EQ(hit.spot, InspectorView::Spot::Arrow);
    EXPECT_EQ(hit.row, rootRow);
    // The same row near its right edge, far from the sign, counts as a click on the row itself.
    hit = InspectorView::HitTest(model, screen, {l.tree.Right() - 10.0f, rowCentreY(rootRow)});
    EXPECT_EQ(hit.spot, InspectorView::Spot::Row);
    EXPECT_EQ(InspectorView::HitTest(model, screen, l.fields.Centre()).spot, InspectorView::Spot::Fields);
    // The six rows do not reach the bottom of the tree area, so a point there is inside the panel
    // but on no row.
    EXPECT_EQ(InspectorView::HitTest(model, screen, {l.tree.x + 5.0f, l.tree.Bottom() - 2.0f}).spot,
              InspectorView::Spot::None)
        << "below the last row";
}

}  // namespace
}  // namespace strata::test
