#pragma once
// Objects with colliders and bodies for the physics tests, stepped one physics step per frame.
#include "tests/engine/core/EngineFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace strata::test {

// Records the names of the objects whose colliders touched this one.
class ContactLog : public Component {
public:
    std::vector<std::string> touched;
    void OnTriggerEnter(Collider& other) override { touched.push_back(other.gameObject->name); }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        static const bool registered = [] {
            RegisterPhysicsTypes();
            Registrar<ContactLog>("ContactLog");  // NOLINT(bugprone-unused-raii): it registers as the statement ends
            return true;
        }();
        (void)registered;
    }
    // One physics step per frame.
    void Steps(int n) { Frames(n, 0.02); }
    // Enough steps for a still collider moved by game code to be looked at again.
    void Settle() { Steps(static_cast<int>(PhysicsSystem::kMaxCheckInterval) + 1); }

    template <class C>
    C* Add(const std::string& name, Vector3 position, bool trigger, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->transform.localPosition = position;
        go->AddComponent<ContactLog>();
        C* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    static std::vector<std::string>& Touched(Component* c) { return c->GetComponent<ContactLog>()->touched; }
};

}  // namespace strata::test
