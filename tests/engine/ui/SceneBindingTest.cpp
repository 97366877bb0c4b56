/*
 * Loads scenes from JSON text and checks that the operations named in their controls' events are
 * found, called with the right arguments, and written back. The fixture registers Receiver and its
 * operations, Load stores the text as a scene file and loads it, and the tests then press controls
 * by path and read what the Receiver recorded. Registration has to come before loading, because
 * the scene text refers to the component and its operations by name. Bindings that cannot be
 * resolved are expected in the log at load time, and a target that disappears later is expected
 * there when the control is pressed.
 */
#include "UiFixture.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace strata;
using namespace strata::test;

namespace {

// What the scene's controls are bound to.
class Receiver : public Component {
public:
    int pings = 0;
    int changes = 0;
    std::vector<std::string> said;
    std::vector<bool> flags;
    // Stays null until a binding passes a scene object as its argument.
    Slider* slider = nullptr;
    void Ping() { ++pings; }
    // Takes two arguments of different types, which tests both their conversion from JSON and the
    // matching of operations by argument count.
    void Say(const std::string& what, int times) {
        for (int i = 0; i < times; ++i) said.push_back(what);
    }
    void SetFlag(bool on) { flags.push_back(on); }
    void Changed() { ++changes; }
    void Take(Slider* s) { slider = s; }
};

// The three controls are stacked without overlapping: Play is centred at y 660, Consent at 960 and
// Sound at 1260 on the default screen. The Changed binding names no component, so the operation
// has to be found from the object alone. Consent passes itself by reference, as a path within the
// scene.
const char* kMenu = R"({"name": "Menu", "objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Game", "components": [{"type": "Receiver"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Play", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [400, 150]}},
       {"type": "Image", "fields": {"sprite": "btn_play", "color": "#FFCC00"}},
       {"type": "Button", "fields": {"onClick": [
          {"target": "Game", "component": "Receiver", "operation": "Ping"},
          {"target": "Game", "component": "Receiver", "operation": "Say", "args": ["hi", 2]}]}}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Text", "fields": {"text": "Play", "fontSize": 48}}]}]},
    {"name": "Sound", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [120, 120]}},
       {"type": "Image"},
       {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
          {"target": "Game", "component": "Receiver", "operation": "SetFlag"},
          {"target": "Game", "operation": "Changed"}]}}]},
    {"name": "Consent", "components": [
       {"type": "RectTransform", "fields": {"anchoredPosition": [0, 0], "sizeDelta": [600, 60]}},
       {"type": "Image"},
       {"type": "Slider", "fields": {"onValueChanged": [
          {"target": "Game", "component": "Receiver", "operation": "Take", "args": [{"ref": "Canvas/Consent"}]}]}}]}
  ]}
]})";

class SceneBindingTest : public UiTest {
protected:
    SceneBindingTest() {
        // The names given here are the ones the scene text must use. Renaming one breaks the
        // bindings, not the build.
        Registrar<Receiver>("Receiver")
            .Operation("Ping", &Receiver::Ping)
            .Operation("Say", &Receiver::Say)
            .Operation("SetFlag", &Receiver::SetFlag)
            .Operation("Changed", &Receiver::Changed)
            .Operation("Take", &Receiver::Take);
    }
    // The text never touches the disk: it goes into the fixture's content under the path the
    // loader asks for, the same path that begins the logged messages. One frame runs before the
    // tests look at the objects.
    void Load(const std::string& name, const std::string& text) {
        content.files["scenes/" + name + ".json"] = text;
        engine.LoadScene(name);
        Frames(1);
    }
    // Paths start with the scene's name. A missing object fails the test but does not stop it, and
    // null is returned, so callers that use the result directly must name an object that exists.
    GameObject* At(const std::string& path) {
        GameObject* go = engine.ResolvePath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    Receiver* receiver() { return At("/Menu/Game")->GetComponent<Receiver>(); }
};

TEST_F(SceneBindingTest, APressedButtonCallsTheOperationsItIsBoundTo) {
    Load("Menu", kMenu);
    Receiver* r = receiver();
    Press(At("/Menu/Canvas/Play"));
    EXPECT_EQ(r->pings, 1);
    // One press runs both bindings of the event; Say was given "hi" and 2, hence two entries.
    EXPECT_EQ(r->said, (std::vector<std::string>{"hi", "hi"}));
    // The label over the button is part of it.
    Press(At("/Menu/Canvas/Play/Label"));
    EXPECT_EQ(r->pings, 2);
    // The file's #FFCC00 has no alpha and reads as opaque; CC is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(At("/Menu/Canvas/Play")->GetComponent<Image>()->color, (Color{1.0f, 0.8f, 0.0f, 1.0f}));
}

TEST_F(SceneBindingTest, ToggleAndSliderBindingsGetTheirValue) {
    Load("Menu", kMenu);
    Receiver* r = receiver();
    auto* sound = At("/Menu/Canvas/Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(r->flags.empty());  // the value read from the file is taken quietly
    // The toggle starts off, so one press turns it on and SetFlag receives true, though the file
    // lists no arguments for it.
    Press(sound->gameObject);
    EXPECT_EQ(r->flags, (std::vector<bool>{true}));
    EXPECT_EQ(r->changes, 1);  // bound without arguments: called without the value

    // The slider is 600 wide around x 540, so it runs from 240 to 840. A tap at 690 is 450 along
    // it, and 450 / 600 = 0.75.
    Tap({540 + 150, 960});
    auto* consent = At("/Menu/Canvas/Consent")->GetComponent<Slider>();
    EXPECT_NEAR(consent->value(), 0.75f, 1e-4f);
    EXPECT_EQ(r->slider, consent);  // passed by reference, as written in the file
}

TEST_F(SceneBindingTest, BindingsThatPointNowhereAreReportedWhenTheSceneLoads) {
    // The text gives the scene no name, so the paths below use the one it was loaded under. Each
    // button fails in its own way: an unknown object, an unknown operation, and a known operation
    // with too few arguments.
    Load("Bad", R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Game", "components": [{"type": "Receiver"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [-300, 0]}}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "Nowhere", "operation": "Ping"}]}}]},
        {"name": "B", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, 0]}}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "Game", "component": "Receiver", "operation": "Explode"}]}}]},
        {"name": "C", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [300, 0]}}, {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": "Game", "component": "Receiver", "operation": "Say", "args": ["x"]}]}}]}
      ]}
    ]})");
    // The message leads from file to object, component and field, and the number in brackets is
    // the binding's index in the list.
    EXPECT_TRUE(log->Contains("scenes/Bad.json: A:Button.onClick: [0]: no object at 'Nowhere'"));
    EXPECT_TRUE(log->Contains(
        "scenes/Bad.json: B:Button.onClick: [0]: 'Game' has no operation 'Explode' taking 0 argument(s)"));
    // Say exists but takes two arguments, so the count is part of the lookup and a near match is
    // refused.
    EXPECT_TRUE(
        log->Contains("scenes/Bad.json: C:Button.onClick: [0]: 'Game' has no operation 'Say' taking 1 argument(s)"));
    for (const char* name : {"A", "B", "C"}) {
        auto* button = At(std::string("/Bad/Canvas/") + name)->GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        // A binding that failed to resolve is dropped, so pressing the button has nothing left to
        // call.
        EXPECT_TRUE(button->onClick.calls.empty());
        Press(button->gameObject);
    }
    EXPECT_EQ(At("/Bad/Game")->GetComponent<Receiver>()->pings, 0);
}

TEST_F(SceneBindingTest, ABindingWhoseObjectIsGoneCallsNothing) {
    Load("Menu", kMenu);
    // The bindings resolved when the scene was loaded; the frame after the destroy lets the object
    // go before the press tries to reach it.
    engine.Destroy(At("/Menu/Game"));
    Frames(1);
    Press(At("/Menu/Canvas/Play"));
    EXPECT_TRUE(log->Contains("UI binding: the object 'Game' is gone, Ping was not called"));
}

TEST_F(SceneBindingTest, BindingsReadBackAsWritten) {
    Load("Menu", kMenu);
    auto* play = At("/Menu/Canvas/Play")->GetComponent<Button>();
    // Reads the event through the type registry's getter, the way code that knows only the type
    // and field names would.
    Json calls = TypeRegistry::Instance().Find("Button")->FindField("onClick")->get(*play);
    // The target comes back as a full path with the scene's name in front, even though the file
    // said just "Game". A call without arguments has no "args" entry.
    EXPECT_EQ(calls, Json::parse(R"([{"target": "/Menu/Game", "component": "Receiver", "operation": "Ping"},
                                    {"target": "/Menu/Game", "component": "Receiver", "operation": "Say", "args": ["hi", 2]}])"));
}

TEST_F(SceneBindingTest, TheDriverFindsTheFieldsItNames) {
    // These names are looked up as strings, so renaming a registered type or field shows up here
    // and not at compile time.
    const char* names[] = {"Text.text",
                           "Text.color",
                           "Image.fillAmount",
                           "Image.color",
                           "Image.sprite",
                           "Button.interactable",
                           "Toggle.isOn",
                           "Slider.value",
                           "ScrollRect.verticalNormalizedPosition",
                           "RectTransform.anchorMin",
                           "RectTransform.anchorMax",
                           "RectTransform.pivot",
                           "RectTransform.anchoredPosition",
                           "RectTransform.sizeDelta",
                           "Canvas.sortingOrder",
                           "CanvasGroup.alpha"};
    for (std::string name : names) {
        // Splits at the first dot: "Canvas.sortingOrder" looks up the type "Canvas" and then its
        // field "sortingOrder". Each entry therefore needs a dot.
        auto dot = name.find('.');
        const TypeInfo* type = TypeRegistry::Instance().Find(name.substr(0, dot));
        ASSERT_NE(type, nullptr) << name;
        EXPECT_NE(type->FindField(name.substr(dot + 1)), nullptr) << name;
    }
}

}  // namespace
