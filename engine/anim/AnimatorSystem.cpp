/*
 * Caches parsed controllers by name and advances the registered animators in AfterUpdate. Add and
 * Remove may be called while that walk is running: an addition lands beyond the count taken at its
 * start, and a removal leaves a null slot that is swept out when the walk ends.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/log/Debug.h"

#include <algorithm>

namespace strata {

std::shared_ptr<const AnimatorController> AnimatorSystem::Controller(const std::string& name) {
    if (auto it = _controllers.find(name); it != _controllers.end()) return it->second;
    std::string path = "anim/" + name + ".json";
    const ContentSource* content = Engine::Current().content();
    auto text = content ? content->ReadText(path) : std::nullopt;
    std::shared_ptr<const AnimatorController> parsed;
    // Stands when there is no content source or no file; Parse replaces it when the text is
    // faulty.
    std::string error = "the file does not exist";
    if (text) parsed = AnimatorController::Parse(*text, error);
    if (!parsed) Debug::LogError("Animator controller '" + path + "' could not be loaded: " + error);
    // A failure is kept too, so a broken file is reported once and not read again every frame.
    _controllers[name] = parsed;
    return parsed;
}

void AnimatorSystem::Add(Animator* animator) {
    // A second Add of the same animator does nothing, so it is not advanced twice in a frame.
    if (std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) _animators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    // Erasing now would shift the later entries under the index in AfterUpdate, and the next
    // animator would miss its turn.
    if (_updating) {
        *it = nullptr;
        _holes = true;
    } else {
        _animators.erase(it);
    }
}

void AnimatorSystem::AfterUpdate() {
    const double dt = Engine::Current().deltaTime();
    _updating = true;
    // Animators enabled by an event handler join from the next frame.
    const std::size_t n = _animators.size();
    // Goes by index because an Add from a handler may reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = _animators[i]) a->Advance(dt);
    _updating = false;
    if (_holes) {
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
        _holes = false;
    }
}

}  // namespace strata
