#pragma once
// Small components the driver's tests read, write and call, registered only in these tests.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"
#include "game/economy/Money.h"

#include <map>
#include <string>
#include <vector>

namespace strata::test {

enum class Mood { Calm, Busy, EMPTY };

class Probe : public Component {
public:
    int count = 0;
    float speed = 0.1f;
    std::string label = "probe";
    bool flag = false;
    Mood mood = Mood::Calm;
    Vector3 offset{1, 2, 3};
    std::vector<int> numbers{1, 2, 3};
    std::map<std::string, int> table{{"World_0", 5}};
    Money money{1.5, MoneyPrefix::K};
    GameObject* target = nullptr;
    Probe* partner = nullptr;
    std::vector<GameObject*> targets;
    int _hidden = 7;
    // Kept by Update: frames seen and the wall clock as the game reads it.
    int frames = 0;
    std::string now;
    // Kept by the application events.
    bool paused = false;
    bool focused = true;
    int lowMemory = 0;

    void Update() override;
    void OnApplicationPause(bool p) override { paused = p; }
    void OnApplicationFocus(bool f) override { focused = f; }
    void OnLowMemory() override { ++lowMemory; }
    int Add(int a, int b) { return a + b; }
    void Bump() { ++count; }
    void Fail();
    static void Reflect();
};

class SpecialProbe : public Probe {
public:
    int extra = 1;
    static void Reflect();
};

// Writes to the store as a game manager would: a launch counter when it starts (not saved by
// itself) and a mark when the app quits.
class Saver : public Component {
public:
    void Start() override;
    void OnApplicationQuit() override;
    static void Reflect();
};

void RegisterTestComponents();

}  // namespace strata::test

STRATA_ENUM_NAMES(strata::test::Mood, "Calm", "Busy", "EMPTY");
