#pragma once
// The UI's part in the frame loop of one engine: the canvases in drawing order, the layout pass
// that keeps UI transforms on the current screen size, and the objects that bindings point at.
#include "engine/core/Engine.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace strata {

class Canvas;

class UiSystem final : public EngineSystem {
public:
    static UiSystem& Current() { return Engine::Current().System<UiSystem>(); }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Canvases that start a drawing order of their own (root canvases, and nested ones that
    // override sorting), bottom first: by sorting order, then the one enabled later on top.
    std::vector<Canvas*> SortedCanvases() const;

    // Places every UI transform for the current screen size (the transforms' positions are what
    // game code moving UI objects reads). Runs before LateUpdate each frame.
    void RefreshLayout();

    // Bindings keep an object by id, so a destroyed target is never called.
    std::uint64_t Watch(GameObject* object);
    GameObject* Watched(std::uint64_t id) const;

    // The player's text size for every label of this engine (1, 1.25, 1.5): the renderer draws
    // each label's words that much larger. A value that is not a number, or below 0.5 or above
    // 3, is refused with a log line and the scale stays as it was.
    void SetTextScale(float scale);
    float textScale() const { return _textScale; }

    void BeforeLateUpdate() override { RefreshLayout(); }
    void OnObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    struct Entry {
        Canvas* canvas;
        std::uint64_t order;
        // The canvas's settings when the layout key was last worked out.
        struct Settings {
            int mode = -1;
            Vector2 reference{0, 0};
            float match = 0.0f;
            bool operator==(const Settings&) const = default;
        } seen;
    };
    static Entry::Settings SettingsOf(const Canvas& canvas);
    std::vector<Entry> _canvases;
    std::uint64_t _nextOrder = 0;
    // What the last layout pass saw; a pass with nothing new to place is skipped.
    struct LayoutKey {
        std::uint64_t stamp = 0, hierarchy = 0;
        int width = 0, height = 0;
        Vector2 canvases{0, 0};  // the root canvases' sizes, summed: their settings may change
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey _lastLayout;
    std::uint64_t _seenStructure = 0;
    float _textScale = 1.0f;
    std::unordered_map<std::uint64_t, GameObject*> _watched;
};

}  // namespace strata
