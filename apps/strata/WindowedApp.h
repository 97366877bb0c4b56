#pragma once
// The game host with a window around it, for the automation driver: every frame the driver runs
// is also drawn and shown, so a script watches the real client play on the virtual clock. Input
// comes from the script alone; the window's own pointer and keys are left out so a stray mouse
// cannot change a scripted run.
#include "apps/client/FrameDrawer.h"
#include "apps/common/GameHost.h"
#include "apps/strata/HeapTrim.h"
#include "platform/sdl/SdlWindow.h"

namespace strata {

class WindowedApp final : public DrivenApp {
public:
    WindowedApp(GameHost& host, SdlWindow& window, FrameDrawer& drawer);

    void SetStore(KeyValueStore* store) override { _host.SetStore(store); }
    void Launch(const LaunchOptions& options) override;
    void Quit() override;
    bool IsRunning() const override { return _host.IsRunning(); }
    void Frame(double realDelta) override;
    void Pause() override { _host.Pause(); }
    void Resume() override { _host.Resume(); }
    void Focus(bool focused) override { _host.Focus(focused); }
    void LowMemory() override { _host.LowMemory(); }
    Engine* engine() override { return _host.engine(); }
    // The service records and the house ads, so `ads`, `analytics` and the rest answer as headless.
    ServiceProbe* serviceProbe() override { return _host.serviceProbe(); }
    GameSettings* settings() override { return _host.settings(); }
    const SaveRules* saveRules() const override { return _host.saveRules(); }

    // Draws the current state and shows it, without running a frame.
    void Present(float deltaTime);
    long long framesDrawn() const { return _framesDrawn; }

private:
    void PumpWindow();

    GameHost& _host;
    SdlWindow& _window;
    FrameDrawer& _drawer;
    long long _framesDrawn = 0;
    HeapTrim _heapTrim;
};

}  // namespace strata
