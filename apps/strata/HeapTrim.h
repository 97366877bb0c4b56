#pragma once
// Hands the heap's free pages back to the system once a scene has settled in. Loading a scene
// parses its files, builds its objects and has the GL driver compile the shaders its first frames
// need; most of that is freed again, but the C library keeps the freed pages, scattered between
// what stays, and the next loads rarely fit in them. Without this the window's memory only ever
// grows, by some tens of megabytes a world.
namespace strata {

class Scene;

class HeapTrim {
public:
    // Once per drawn frame, with the engine's active scene (null between runs). A launch, a quit
    // and a change of scene all show as another scene here.
    void AfterFrame(const Scene* activeScene);
    int trims() const { return _trims; }

    // Drawn frames between a scene's change and the trim: its loading and first draws are over.
    static constexpr int kSettleFrames = 30;

private:
    const Scene* _scene = nullptr;
    int _countdown = -1;
    int _trims = 0;
};

}  // namespace strata
