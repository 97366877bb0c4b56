#pragma once
// Advances every enabled animator once per frame and keeps the parsed controllers of the engine.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace strata {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    // The controller content/anim/<name>.json, parsed once; nullptr (logged once) when missing or malformed.
    std::shared_ptr<const AnimatorController> Controller(const std::string& name);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    void AfterUpdate() override;

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
    std::vector<Animator*> _animators;
    bool _updating = false;
    bool _holes = false;
};

}  // namespace strata
