#pragma once
// The physics step of an engine: moves the non-kinematic bodies, keeps the colliders' world shapes,
// and reports trigger contacts when they begin.
//
// Cost is kept to what can change. Colliders without a moving body sit in a spatial hash. Whether
// one has moved is seen by comparing the local poses along its parent chain with a copy; that
// check runs on a schedule that backs off while the collider stays still (every step after a
// change, then every 2, 4 ... up to kMaxCheckInterval steps) and at once when it is enabled.
// Only colliders that moved, or were just enabled, are searched for new contacts, against the
// hash and the few moving colliders; a moving one keeps the list of still colliders around its
// path for a few steps. Ray casts check every collider first, so they are exact.
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PoseChain.h"
#include "engine/physics/SpatialHash.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace strata {

class Collider;
class Rigidbody;

class PhysicsSystem final : public EngineSystem {
public:
    static constexpr std::uint32_t kMaxCheckInterval = 64;
    // Kinematic bodies are asked whether they were let go every this many steps (sooner when a
    // force is added to one).
    static constexpr std::uint32_t kKinematicPollSteps = 4;
    // A moving body's parents are checked for moves of their own every this many steps.
    static constexpr std::uint32_t kParentCheckSteps = 8;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    Rigidbody* BodyOf(const Collider& collider) const;
    void Wake(const Rigidbody& body);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    void FixedStep() override;

    std::size_t ColliderCount() const { return _records.size() - _freeRecords.size(); }
    std::size_t ContactCount() const;

private:
    static constexpr std::uint32_t kNone = ~0u;

    struct Record {
        Collider* collider = nullptr;  // nullptr: a free slot
        Transform* transform = nullptr;
        std::uint32_t body = kNone;
        WorldShape shape;
        Pose pose;
        Vector3 center{0, 0, 0};
        Vector4 dimensions{0, 0, 0, 0};
        PoseChain chain;
        CellRange cells;
        bool inGrid = false;
        bool dynamic = false;  // follows a moving body: kept out of the hash, read every step
        bool fresh = true;     // enabled since the last step; not read yet
        std::uint32_t interval = 1;
        std::uint32_t dynamicIndex = kNone;
        std::uint32_t moverStep = 0;
        std::uint32_t checkedStep = 0;
        std::vector<std::uint32_t> contacts;  // slots of the colliders it overlaps now
        // Moving colliders only: a box around where it will be for the next few steps, and the
        // still colliders that lie in it, so the hash is not asked again every step.
        Aabb sweep;
        bool swept = false;
        std::vector<std::uint32_t> nearby;
    };
    struct BodyInfo {
        std::vector<std::uint32_t> colliders;
        std::uint32_t movingIndex = kNone;
        // While it moves: its world pose, the local pose written last, and its parent's pose.
        Pose pose;
        Vector3 writtenPosition{0, 0, 0};
        Quaternion writtenRotation{1, 0, 0, 0};
        PoseChain parentChain;
        Pose parent;
        Quaternion toParent{1, 0, 0, 0};
        Vector3 inverseParentScale{1, 1, 1};
        bool known = false;
    };
    // What the broad phase reads of each collider, together in one place.
    struct Broad {
        Aabb bounds;
        std::uint32_t seen = 0;  // stamp of the last contact search that saw it
        std::uint8_t trigger = 0;
    };
    static constexpr std::uint32_t kWheel = 128;  // more than kMaxCheckInterval

    std::uint32_t ResolveBody(const Transform* from) const;
    void Attach(std::uint32_t slot, std::uint32_t body);
    void SetDynamic(std::uint32_t slot, bool dynamic);
    void DropDynamic(std::uint32_t slot);
    void PlaceInGrid(std::uint32_t slot);
    void Integrate(std::uint32_t body, float dt);
    void StartMoving(std::uint32_t body);
    void StopMoving(std::uint32_t body);
    void AddStill(std::uint32_t body);
    void RemoveStill(std::uint32_t body);
    void Schedule(std::uint32_t slot, std::uint32_t step);
    void ReadShape(std::uint32_t slot, const Pose& pose, bool forChecks = true);
    bool Check(std::uint32_t slot);
    void PrepareFresh(std::uint32_t slot);
    void AddMover(std::uint32_t slot);
    void UpdateContacts(std::uint32_t slot);
    void Sweep(std::uint32_t slot);
    void EnteredGrid(std::uint32_t slot);
    void LeftGrid(std::uint32_t slot);
    void Unlink(std::uint32_t a, std::uint32_t b);
    void Notify(Collider& self, Collider& other);

    // Colliders by slot; the broad phase reads the flat array next to the records.
    std::vector<Record> _records;
    std::vector<Broad> _broad;
    std::vector<std::uint32_t> _due;            // the step of the next pose check (kNone: never)
    std::vector<std::uint32_t> _wheel[kWheel];  // slots by the step of their check, modulo kWheel
    std::vector<std::uint32_t> _freeRecords;
    std::vector<std::uint32_t> _fresh, _freshWork;
    std::vector<std::uint32_t> _moved;  // found moved outside a step (by a ray cast)
    std::vector<std::uint32_t> _dynamic;
    std::vector<std::uint32_t> _dynamicTriggers;
    std::vector<std::uint32_t> _movers;
    // Bodies by slot.
    std::vector<Rigidbody*> _bodies;
    std::vector<std::uint8_t> _bodyMoving;
    std::vector<BodyInfo> _bodyInfo;
    std::vector<std::uint32_t> _movingBodies;
    // The bodies that do not move, by slot modulo kKinematicPollSteps, each list in slot order:
    // the poll for bodies let go reads only these.
    struct StillBody {
        std::uint32_t slot;
        Rigidbody* body;
    };
    std::vector<StillBody> _stillBodies[kKinematicPollSteps];
    // KinematicSwitch::SwitchedOffCount() when each list was last looked through: while it
    // stays, no body in the list can have been let go (a body comes to rest kinematic, and one
    // that is not when it is enabled moves at the next step).
    std::array<std::uint64_t, kKinematicPollSteps> _stillLookedAt = [] {
        std::array<std::uint64_t, kKinematicPollSteps> never;
        never.fill(~0ull);
        return never;
    }();
    std::vector<std::uint32_t> _woken;
    std::vector<std::uint32_t> _freeBodies;
    std::unordered_map<const GameObject*, std::uint32_t> _bodyByObject;

    SpatialHash _grid{1.0f};
    std::vector<std::pair<Collider*, Collider*>> _events, _eventsWork;
    std::vector<Component*> _receivers;
    std::uint32_t _step = 0;
    std::uint32_t _stamp = 0;
};

}  // namespace strata
