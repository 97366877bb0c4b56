// The desktop's input bridge against a real engine: quick clicks and key taps survive, touches
// keep their phases, the wheel pinches for one frame, and the window's life reaches the app.
#include "apps/client/SdlInputBridge.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "tests/engine/core/EngineFixture.h"

namespace strata::test {
namespace {

// Passes frames on to the fixture's real engine and counts what the bridge asks of the app's life;
// launch, quit and low memory do nothing here. It always reports itself as running.
class FakeApp final : public DrivenApp {
public:
    explicit FakeApp(Engine& e) : _engine(e) {}
    void SetStore(KeyValueStore*) override {}
    void Launch(const LaunchOptions&) override {}
    void Quit() override {}
    bool IsRunning() const override { return true; }
    void Frame(double dt) override { _engine.Frame(dt); }
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    void Focus(bool focused) override { focus.push_back(focused); }
    void LowMemory() override {}
    Engine* engine() override { return &_engine; }

    int pauses = 0, resumes = 0;
    // Kept in order of arrival, so a test can check both how often focus changed and in which
    // sequence.
    std::vector<bool> focus;

private:
    // Not owned: the engine comes from the base fixture, which is built before this object and
    // destroyed after it.
    Engine& _engine;
};

// Stands in for the game's screen controller, which answers "CloseTopPanel".
class GamePlayGui : public Component {
public:
    int closed = 0;
    void CloseTopPanel() { ++closed; }
};

// Each test hands window events to the bridge, runs a frame and then reads Input as a game would.
class SdlInputBridgeTest : public EngineTest {
protected:
    SdlInputBridgeTest() {
        // The height matters to the expected positions: row 200 from the top becomes y = 1920 -
        // 200 = 1720.
        Screen::SetSize(1080, 1920);
        // Binds the name "CloseTopPanel" to the method, so that the Escape test has an operation
        // to be answered by.
        Registrar<GamePlayGui>("GamePlayGui").Operation("CloseTopPanel", &GamePlayGui::CloseTopPanel);
    }
    // The screen size is static state, so it would carry over into the next test without this.
    ~SdlInputBridgeTest() override { Screen::ResetToDefault(); }

    // The finger number alone picks the kind of pointer: 0 makes a mouse event, anything else sets
    // the touch flag.
    static WindowEvent Pointer(WindowEventType type, glm::vec2 at, int finger = 0) {
        WindowEvent e;
        e.type = type;
        e.position = at;
        e.finger = finger;
        e.touch = finger != 0;
        return e;
    }
    static WindowEvent KeyEvent(WindowEventType type, Key key) {
        WindowEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static WindowEvent Event(WindowEventType type) {
        WindowEvent e;
        e.type = type;
        return e;
    }
    // The app's frame: the bridge feeds, the engine runs.
    void Frame() {
        // Must come before the engine's frame: events handled since the last one have to be in
        // Input by the time the frame runs.
        bridge.FeedFrame();
        app.Frame(1.0 / 60.0);
    }

    // Declared before the bridge, which is built from it; members are initialised in declaration
    // order.
    FakeApp app{engine};
    SdlInputBridge bridge{app};
};

// Both events arrive before a frame has run. The release is expected one frame late, so the game
// sees down, then up, then no touch at all.
TEST_F(SdlInputBridgeTest, AClickBetweenTwoFramesIsDownThenUp) {
    bridge.Handle(Pointer(WindowEventType::PointerDown, {100, 200}));
    bridge.Handle(Pointer(WindowEventType::PointerUp, {100, 200}));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Window rows run down from the top; the screen's y runs up from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 1720));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputBridgeTest, ADragMovesFingerZero) {
    bridge.Handle(Pointer(WindowEventType::PointerDown, {100, 200}));
    Frame();
    // From (100, 200) to (130, 180) is 30 to the right and 20 rows up. With y turned over that
    // gives a delta of (30, 20), not (30, -20).
    bridge.Handle(Pointer(WindowEventType::PointerMove, {130, 180}));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
    Frame();  // held still
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(SdlInputBridgeTest, TouchesKeepTheirFingersAndPhases) {
    bridge.Handle(Pointer(WindowEventType::PointerDown, {10, 20}, 1));
    bridge.Handle(Pointer(WindowEventType::PointerDown, {500, 600}, 2));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // Finger 2 moves and finger 1 lifts within the same frame. The lifted finger stays listed for
    // that frame as Ended, so it keeps index 0; a frame later it is gone and finger 2 takes index
    // 0.
    bridge.Handle(Pointer(WindowEventType::PointerMove, {520, 600}, 2));
    bridge.Handle(Pointer(WindowEventType::PointerUp, {10, 20}, 1));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    // A tap that starts and ends between two frames is still seen going down.
    bridge.Handle(Pointer(WindowEventType::PointerDown, {50, 50}, 3));
    bridge.Handle(Pointer(WindowEventType::PointerUp, {50, 50}, 3));
    Frame();
    bool began = false;
    // Looked up by finger id, not by index, because finger 2 is still down and shares the list.
    for (const Touch& t : Input::touches()) began = began || (t.fingerId == 3 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(began);
    Frame();
    bool ended = false;
    for (const Touch& t : Input::touches()) ended = ended || (t.fingerId == 3 && t.phase == TouchPhase::Ended);
    EXPECT_TRUE(ended);
}

TEST_F(SdlInputBridgeTest, AKeyTappedBetweenFramesIsDownOnceAndNeverStuck) {
    bridge.Handle(KeyEvent(WindowEventType::KeyDown, Key::Space));
    bridge.Handle(KeyEvent(WindowEventType::KeyUp, Key::Space));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Repeats of a held key are not new presses.
    bridge.Handle(KeyEvent(WindowEventType::KeyDown, Key::Left));
    // Uses up the first press, so a GetKeyDown in the next frame could come from nothing but the
    // repeat.
    Frame();
    WindowEvent repeat = KeyEvent(WindowEventType::KeyDown, Key::Left);
    repeat.repeat = true;
    bridge.Handle(repeat);
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
}

// One wheel event becomes two touches that are already Moved in their first frame, with no Began
// before them, and both are gone in the next.
TEST_F(SdlInputBridgeTest, TheWheelPinchesForOneFrame) {
    WindowEvent wheel = Event(WindowEventType::Pinch);
    wheel.pinch = 2.0f;
    bridge.Handle(wheel);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // A touch's position minus its delta is where it was before, so the check below compares the
    // present gap between the two with the earlier one.
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    // Spreading apart: zooming in.
    EXPECT_GT(glm::length(b.position - a.position),
              glm::length((b.position - b.deltaPosition) - (a.position - a.deltaPosition)));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputBridgeTest, TheWindowsLifeReachesTheApp) {
    bridge.Handle(Event(WindowEventType::Minimized));
    // Sent twice on purpose: a second Minimized, like the second Restored below, must not add
    // another pause or resume. No frame runs here, so the app is told from within Handle.
    bridge.Handle(Event(WindowEventType::Minimized));
    EXPECT_TRUE(bridge.minimized());
    bridge.Handle(Event(WindowEventType::Restored));
    bridge.Handle(Event(WindowEventType::Restored));
    EXPECT_EQ(app.pauses, 1);
    EXPECT_EQ(app.resumes, 1);

    bridge.Handle(Pointer(WindowEventType::PointerDown, {1, 1}));
    bridge.Handle(Pointer(WindowEventType::PointerDown, {5, 5}, 1));
    bridge.Handle(KeyEvent(WindowEventType::KeyDown, Key::Up));
    // Makes the button, the finger and the key held in the engine first; otherwise there would be
    // nothing for it to see come up.
    Frame();
    // No PointerUp or KeyUp is ever sent for these, so their release has to come from the loss of
    // focus. It must also survive the focus returning before the next frame.
    bridge.Handle(Event(WindowEventType::FocusLost));
    bridge.Handle(Event(WindowEventType::FocusGained));
    EXPECT_EQ(app.focus, (std::vector<bool>{false, true}));
    // Let go while the window was away: the game sees the button, the finger and the key come up.
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);

    WindowEvent resized = Event(WindowEventType::Resized);
    resized.size = {720, 1280};
    bridge.Handle(resized);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    resized.size = {0, 0};  // minimised: keeps the last real size
    bridge.Handle(resized);
    EXPECT_EQ(Screen::height(), 1280);

    EXPECT_FALSE(bridge.quitRequested());
    bridge.Handle(Event(WindowEventType::CloseRequested));
    EXPECT_TRUE(bridge.quitRequested());
}

TEST_F(SdlInputBridgeTest, EscapeClosesTheTopPanel) {
    auto* gui = engine.CreateGameObject("Canvas")->AddComponent<GamePlayGui>();
    bridge.Handle(KeyEvent(WindowEventType::KeyDown, Key::Escape));
    // Checked before a frame has run: the panel closes while the event is handled. The key is
    // still fed to the game, as the next check shows.
    EXPECT_EQ(gui->closed, 1);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Without the screen controller Escape is only a key.
    engine.DestroyImmediate(gui->gameObject);
    bridge.Handle(KeyEvent(WindowEventType::KeyUp, Key::Escape));
    bridge.Handle(KeyEvent(WindowEventType::KeyDown, Key::Escape));
    // False tells the caller that nothing answered the operation.
    EXPECT_FALSE(SdlInputBridge::CloseTopPanel(engine));
}

}  // namespace
}  // namespace strata::test
