/*
 * Moves rigidbodies, finds trigger contacts and answers ray casts. Colliders and bodies live in
 * numbered slots that are reused. Colliders of a moving body are "dynamic", stay out of the grid
 * and are read each step; the others sit in the grid and are polled at growing intervals. A step
 * reads newly enabled colliders, starts, stops and integrates bodies, polls the still colliders
 * that are due, updates the contacts of everything that changed, and only then calls the handlers.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace strata {

namespace {
// Fills the gap with the last value, so the order is not kept: erasing 3 from {3, 5, 8} leaves {8,
// 5}. A value that is not in the list is ignored.
void EraseValue(std::vector<std::uint32_t>& list, std::uint32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

bool SameCells(const CellRange& a, const CellRange& b) {
    return a.large == b.large && std::equal(a.min, a.min + 3, b.min) && std::equal(a.max, a.max + 3, b.max);
}
}  // namespace

// ---- Registration ----

void PhysicsSystem::Register(Collider& c) {
    if (c._slot != Collider::kNoSlot) return;
    std::uint32_t slot;
    if (!_freeRecords.empty()) {
        slot = _freeRecords.back();
        _freeRecords.pop_back();
    } else {
        // The three lists grow together, so that one slot number indexes all of them.
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        _broad.emplace_back();
        _due.push_back(kNone);
    }
    Record& r = _records[slot];
    r.collider = &c;
    r.transform = c.transform;
    c._slot = slot;
    // Only the body is settled here; the shape is first read by the next step or ray cast.
    Attach(slot, ResolveBody(c.transform));
    _fresh.push_back(slot);
}

void PhysicsSystem::Unregister(Collider& c) {
    std::uint32_t slot = c._slot;
    if (slot == Collider::kNoSlot) return;
    // The slot must leave each list that would use it unchecked: its partners' contacts, the
    // dynamic list or the grid, the nearby lists of moving colliders and its body's list. Entries
    // in _fresh and _moved may stay, because their readers skip a slot without a collider.
    Record& r = _records[slot];
    while (!r.contacts.empty()) Unlink(slot, r.contacts.back());
    if (r.dynamic) DropDynamic(slot);
    else if (r.inGrid) {
        _grid.Remove(slot, r.cells);
        LeftGrid(slot);
    }
    if (r.body != kNone) EraseValue(_bodyInfo[r.body].colliders, slot);
    // Reset, keeping the lists' memory for the next collider in this slot.
    std::vector<std::uint32_t> contacts = std::move(r.contacts), nearby = std::move(r.nearby);
    r = Record{};
    contacts.clear();
    nearby.clear();
    r.contacts = std::move(contacts);
    r.nearby = std::move(nearby);
    // Wheel entries that still name this slot no longer match its due step and are passed over.
    _due[slot] = kNone;
    _freeRecords.push_back(slot);
    c._slot = Collider::kNoSlot;
}

void PhysicsSystem::Register(Rigidbody& rb) {
    if (rb._slot != Rigidbody::kNoSlot) return;
    if (_bodyByObject.count(rb.gameObject)) {
        Debug::LogWarning("Object '" + rb.gameObject->name + "' has more than one rigidbody; only the first one moves");
        return;
    }
    std::uint32_t slot;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_bodies.size());
        _bodies.push_back(nullptr);
        _bodyMoving.push_back(0);
        _bodyInfo.emplace_back();
    }
    _bodies[slot] = &rb;
    _bodyMoving[slot] = 0;
    _bodyInfo[slot].colliders.clear();
    // A body always starts out still; the wake-up queued below lets the next step decide whether
    // it moves.
    AddStill(slot);
    rb._slot = slot;
    rb._system = this;
    _bodyByObject[rb.gameObject] = slot;
    _woken.push_back(slot);  // a body that is not kinematic moves from the next step
    // Colliders below it that were enabled before it now belong to it.
    for (Collider* c : rb.gameObject->GetComponentsInChildren<Collider>(true))
        if (c->_slot != Collider::kNoSlot) Attach(c->_slot, ResolveBody(c->transform));
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    std::uint32_t slot = rb._slot;
    if (slot == Rigidbody::kNoSlot) return;
    // Erased before the colliders are resolved again, so that they find the next body further up,
    // or none.
    _bodyByObject.erase(rb.gameObject);
    if (_bodyMoving[slot]) {
        BodyInfo& info = _bodyInfo[slot];
        // The last moving body takes over the freed place and has to learn its new index. This
        // body may itself be the last one, so its own index is cleared only afterwards.
        std::uint32_t last = _movingBodies.back();
        _movingBodies[info.movingIndex] = last;
        _bodyInfo[last].movingIndex = info.movingIndex;
        _movingBodies.pop_back();
        info.movingIndex = kNone;
    } else {
        RemoveStill(slot);
    }
    _bodies[slot] = nullptr;
    _bodyMoving[slot] = 0;
    // A copy, because Attach removes entries from the original while the loop runs.
    std::vector<std::uint32_t> colliders = _bodyInfo[slot].colliders;
    for (std::uint32_t c : colliders) Attach(c, ResolveBody(_records[c].transform));
    _freeBodies.push_back(slot);
    rb._slot = Rigidbody::kNoSlot;
    rb._system = nullptr;
}

// The search starts at the object itself, so the nearest body on the way up wins.
std::uint32_t PhysicsSystem::ResolveBody(const Transform* t) const {
    if (_bodyByObject.empty()) return kNone;
    for (; t; t = t->parent())
        if (auto it = _bodyByObject.find(t->gameObject()); it != _bodyByObject.end()) return it->second;
    return kNone;
}

// Keeps both directions in step, the collider's body and the body's collider list, and then moves
// the collider between grid and dynamic list to match.
void PhysicsSystem::Attach(std::uint32_t slot, std::uint32_t body) {
    Record& r = _records[slot];
    if (r.body != body) {
        if (r.body != kNone) EraseValue(_bodyInfo[r.body].colliders, slot);
        r.body = body;
        if (body != kNone) _bodyInfo[body].colliders.push_back(slot);
    }
    if (r.fresh) return;  // sorted out when it is first read
    SetDynamic(slot, body != kNone && _bodyMoving[body]);
}

void PhysicsSystem::Wake(const Rigidbody& rb) {
    // A body may be queued more than once; the step checks again that it is still before starting
    // it.
    if (rb._slot != Rigidbody::kNoSlot && !_bodyMoving[rb._slot]) _woken.push_back(rb._slot);
}

Rigidbody* PhysicsSystem::BodyOf(const Collider& c) const {
    if (c._slot == Collider::kNoSlot) return nullptr;
    std::uint32_t body = _records[c._slot].body;
    return body == kNone ? nullptr : _bodies[body];
}

std::size_t PhysicsSystem::ContactCount() const {
    std::size_t n = 0;
    for (const auto& r : _records) n += r.contacts.size();
    // Each contact stands in the records of both colliders, so one touching pair counts as 1 + 1.
    return n / 2;
}

// ---- Shapes and the grid ----

void PhysicsSystem::ReadShape(std::uint32_t slot, const Pose& pose, bool forChecks) {
    Record& r = _records[slot];
    // These are the values Check compares with later. Moving colliders do without them, since they
    // are read again each step; SetDynamic stores them when a collider comes to rest.
    if (forChecks) {
        r.pose = pose;
        r.center = r.collider->center;
        r.dimensions = r.collider->Dimensions();
    }
    r.shape = r.collider->Shape(pose);
    _broad[slot].trigger = r.collider->isTrigger;
    _broad[slot].bounds = r.shape.Bounds();
}

// Tells whether the collider changed since it was last read, and brings the stored state up to
// date. A change is therefore reported once, and the caller has to see that the contacts are
// updated.
bool PhysicsSystem::Check(std::uint32_t slot) {
    Record& r = _records[slot];
    const Collider& c = *r.collider;
    bool still = r.chain.Still(r.transform);
    if (still && c.center == r.center && c.Dimensions() == r.dimensions) {
        // A changed trigger flag needs no new shape or cells, but it decides which overlaps count
        // as contacts.
        if (_broad[slot].trigger == static_cast<std::uint8_t>(c.isTrigger)) return false;
        _broad[slot].trigger = c.isTrigger;
        return true;
    }
    // If only the centre or the sizes changed, the stored pose still holds and the walk up the
    // parents is saved.
    ReadShape(slot, still ? r.pose : r.chain.Read(r.transform));
    if (!r.dynamic) PlaceInGrid(slot);
    return true;
}

void PhysicsSystem::PlaceInGrid(std::uint32_t slot) {
    Record& r = _records[slot];
    CellRange cells = _grid.RangeOf(_broad[slot].bounds);
    if (!r.inGrid || !SameCells(cells, r.cells)) {
        if (r.inGrid) _grid.Remove(slot, r.cells);
        _grid.Insert(slot, cells);
        r.cells = cells;
        r.inGrid = true;
    }
    // Needed even when the cells are the same: the bounds may have moved into a sweep they did not
    // touch before.
    EnteredGrid(slot);
}

// Moving colliders keep lists of what is near them; still ones that come or go update those.
void PhysicsSystem::EnteredGrid(std::uint32_t slot) {
    const Aabb& bounds = _broad[slot].bounds;
    for (std::uint32_t d : _dynamic) {
        Record& m = _records[d];
        // Colliders without a sweep are passed over; they collect their neighbours from the grid
        // when Sweep next runs for them. The search keeps a slot from being listed twice.
        if (m.swept && m.sweep.Overlaps(bounds) && std::find(m.nearby.begin(), m.nearby.end(), slot) == m.nearby.end())
            m.nearby.push_back(slot);
    }
}

void PhysicsSystem::LeftGrid(std::uint32_t slot) {
    for (std::uint32_t d : _dynamic) EraseValue(_records[d].nearby, slot);
}

// Takes the slot out of the dynamic list by moving the last entry into its place. It does not
// enter the collider in the grid; that is left to the caller.
void PhysicsSystem::DropDynamic(std::uint32_t slot) {
    Record& r = _records[slot];
    std::uint32_t last = _dynamic.back();
    _dynamic[r.dynamicIndex] = last;
    _records[last].dynamicIndex = r.dynamicIndex;
    _dynamic.pop_back();
    // Cleared after the swap, because the slot may itself have been the last entry.
    r.dynamicIndex = kNone;
    r.dynamic = false;
    r.swept = false;
    r.nearby.clear();
}

void PhysicsSystem::SetDynamic(std::uint32_t slot, bool dynamic) {
    Record& r = _records[slot];
    if (r.dynamic == dynamic) return;
    if (dynamic) {
        if (r.inGrid) {
            // Removal needs the cells the slot was entered with, so r.cells must not change while
            // it is in the grid.
            _grid.Remove(slot, r.cells);
            LeftGrid(slot);
        }
        r.inGrid = false;
        r.dynamic = true;
        r.swept = false;
        r.nearby.clear();
        r.dynamicIndex = static_cast<std::uint32_t>(_dynamic.size());
        _dynamic.push_back(slot);
        // Ends the polling; from now on the step reads the shape after moving the body.
        _due[slot] = kNone;
    } else {
        DropDynamic(slot);
        // Check needs a pose and sizes to compare with, and none were stored while the collider
        // was moving.
        ReadShape(slot, r.chain.Read(r.transform));
        PlaceInGrid(slot);
        r.interval = 1;
        Schedule(slot, _step + 1);
    }
}

void PhysicsSystem::PrepareFresh(std::uint32_t slot) {
    Record& r = _records[slot];
    // The collider may have gone since it was queued, or its slot may be queued twice after a
    // reuse; the second visit finds it no longer fresh.
    if (!r.collider || !r.fresh) return;
    r.fresh = false;
    ReadShape(slot, r.chain.Read(r.transform));
    if (r.body != kNone && _bodyMoving[r.body]) {
        SetDynamic(slot, true);
    } else {
        PlaceInGrid(slot);
        r.interval = 1;
        Schedule(slot, _step + 1);
    }
    // Added even though it has not moved, so that overlaps present from the start are found in
    // this step.
    AddMover(slot);
}

// Older wheel entries are not searched for and removed; only the one matching _due counts. If a
// slot due at step 20 is brought forward to step 13, its entry for 20 stays in the wheel and is
// normally skipped there.
void PhysicsSystem::Schedule(std::uint32_t slot, std::uint32_t step) {
    _due[slot] = step;
    _wheel[step % kWheel].push_back(slot);
}

void PhysicsSystem::AddMover(std::uint32_t slot) {
    Record& r = _records[slot];
    // Several causes can report the same collider in one step; its contacts are updated once.
    if (r.moverStep == _step) return;
    r.moverStep = _step;
    _movers.push_back(slot);
}

// ---- The step ----

void PhysicsSystem::Integrate(std::uint32_t body, float dt) {
    // Works in world space and writes the result back as local values. Velocity is advanced first
    // and the new velocity moves the body: from rest with gravity -9.81 and dt 0.02, v becomes
    // -0.196 and the body drops by about 0.0039.
    Rigidbody& rb = *_bodies[body];
    Transform& t = *rb.transform;
    BodyInfo& b = _bodyInfo[body];
    // The parent's pose and the body's own are worked out again only when something else moved
    // them. Parents of falling bodies hardly ever move, so their chain is looked at every few steps.
    bool parentStill = b.known && ((_step + body) % kParentCheckSteps != 0 || b.parentChain.Still(t.parent()));
    if (!parentStill) {
        b.parent = b.parentChain.Read(t.parent());
        b.toParent = glm::conjugate(b.parent.rotation);
        // An axis with zero scale has no inverse; using 0 keeps the local position finite.
        auto inverse = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
        b.inverseParentScale = {inverse(b.parent.scale.x), inverse(b.parent.scale.y), inverse(b.parent.scale.z)};
    }
    Vector3 position = b.pose.position;
    Quaternion rotation = b.pose.rotation;
    // Compares with what the last step wrote. If other code has moved the transform, the world
    // pose is built from the local values again; otherwise the stored one is carried on.
    if (!parentStill || t.localPosition != b.writtenPosition || t.localRotation != b.writtenRotation) {
        position = b.parent.position + b.parent.rotation * (b.parent.scale * t.localPosition);
        rotation = b.parent.rotation * t.localRotation;
    }
    b.known = true;

    Vector3 v = rb.velocity + ((rb.useGravity ? Physics::gravity : Vector3(0)) + rb._acceleration) * dt;
    // Dividing by 1 + drag * dt slows the body without ever reversing it, however large the drag:
    // drag 1 with dt 0.5 leaves two thirds of the speed.
    if (rb.drag > 0) v *= 1.0f / (1.0f + rb.drag * dt);
    position += v * dt;
    Vector3 w = rb.angularVelocity + rb._angularAcceleration * dt;
    if (rb.angularDrag > 0) w *= 1.0f / (1.0f + rb.angularDrag * dt);
    float turn = glm::length(w) * dt;
    // The factor dt / turn divides w by its length, which gives the unit axis.
    if (turn > 0.05f) {
        rotation = glm::normalize(math::AngleAxis(turn, w * (dt / turn)) * rotation);
    } else if (turn > 0) {
        // Small turns: the first-order step is as good and needs no sine.
        rotation = glm::normalize(rotation + Quaternion(0, w.x, w.y, w.z) * rotation * (0.5f * dt));
    }
    rb.velocity = v;
    rb.angularVelocity = w;
    // Accelerations count for a single step; a lasting push has to be added again before each one.
    rb._acceleration = rb._angularAcceleration = Vector3(0);

    // Undoes the parent's pose in reverse order: shift, rotation, scale.
    t.localPosition = (b.toParent * (position - b.parent.position)) * b.inverseParentScale;
    t.localRotation = b.toParent * rotation;
    b.writtenPosition = t.localPosition;
    b.writtenRotation = t.localRotation;
    // FixedStep takes this pose for colliders on the body's own object, which saves a walk up the
    // parents.
    b.pose = {position, rotation, b.parent.scale * t.localScale};
}

// Still bodies are split by slot number into kKinematicPollSteps lists, one looked at per step.
// Each list stays sorted by slot, which the binary search here and in RemoveStill relies on.
void PhysicsSystem::AddStill(std::uint32_t body) {
    auto& list = _stillBodies[body % kKinematicPollSteps];
    auto at = std::lower_bound(list.begin(), list.end(), body,
                               [](const StillBody& s, std::uint32_t slot) { return s.slot < slot; });
    list.insert(at, {body, _bodies[body]});
}

void PhysicsSystem::RemoveStill(std::uint32_t body) {
    auto& list = _stillBodies[body % kKinematicPollSteps];
    auto at = std::lower_bound(list.begin(), list.end(), body,
                               [](const StillBody& s, std::uint32_t slot) { return s.slot < slot; });
    if (at != list.end() && at->slot == body) list.erase(at);
}

void PhysicsSystem::StartMoving(std::uint32_t body) {
    RemoveStill(body);
    _bodyMoving[body] = 1;
    // Makes Integrate read the parent and the transform anew, since both may have changed while
    // the body was still.
    _bodyInfo[body].known = false;
    _bodyInfo[body].movingIndex = static_cast<std::uint32_t>(_movingBodies.size());
    _movingBodies.push_back(body);
    // Fresh colliders are left out; PrepareFresh makes them dynamic once their shape has been
    // read.
    for (std::uint32_t slot : _bodyInfo[body].colliders)
        if (!_records[slot].fresh) SetDynamic(slot, true);
}

void PhysicsSystem::StopMoving(std::uint32_t body) {
    BodyInfo& info = _bodyInfo[body];
    std::uint32_t last = _movingBodies.back();
    _movingBodies[info.movingIndex] = last;
    _bodyInfo[last].movingIndex = info.movingIndex;
    _movingBodies.pop_back();
    info.movingIndex = kNone;
    _bodyMoving[body] = 0;
    AddStill(body);
    for (std::uint32_t slot : info.colliders)
        if (!_records[slot].fresh) SetDynamic(slot, false);
}

void PhysicsSystem::FixedStep() {
    // Raised first, because due steps, mover marks and polling turns below all refer to the new
    // number.
    ++_step;
    _movers.clear();
    const float dt = static_cast<float>(Engine::Current().fixedDeltaTime());

    // Newly enabled colliders are read first, so a body that starts moving sees them.
    if (!_fresh.empty()) {
        _freshWork.swap(_fresh);
        for (std::uint32_t slot : _freshWork) PrepareFresh(slot);
        _freshWork.clear();
    }
    // Changes that a ray cast noticed between steps. Check has already stored them, so polling
    // would find nothing new and the contacts would be missed.
    for (std::uint32_t slot : _moved)
        if (_records[slot].collider) AddMover(slot);
    _moved.clear();

    // Bodies let go: the ones a force woke, and a share of the kinematic ones in turn.
    for (std::uint32_t body : _woken)
        if (_bodies[body] && !_bodyMoving[body] && !_bodies[body]->isKinematic) StartMoving(body);
    _woken.clear();
    const std::uint32_t turn = _step % kKinematicPollSteps;
    // The whole share is skipped while the count is the one seen at its last look.
    if (_stillLookedAt[turn] != KinematicSwitch::SwitchedOffCount()) {
        _stillLookedAt[turn] = KinematicSwitch::SwitchedOffCount();
        const auto& still = _stillBodies[turn];
        // The index advances only past bodies that stay, because StartMoving erases the entry at
        // k.
        for (std::size_t k = 0; k < still.size();) {
            if (still[k].body->isKinematic) ++k;
            else StartMoving(still[k].slot);  // leaves the list
        }
    }

    for (std::size_t k = 0; k < _movingBodies.size();) {
        std::uint32_t body = _movingBodies[k];
        Rigidbody* rb = _bodies[body];
        if (rb->isKinematic) {
            // The last moving body now stands at index k, so the loop goes on without advancing.
            StopMoving(body);
            continue;
        }
        ++k;
        Integrate(body, dt);
        for (std::uint32_t slot : _bodyInfo[body].colliders) {
            Record& r = _records[slot];
            // A collider on a child object has a pose of its own and needs the walk up the
            // parents.
            ReadShape(slot, r.transform == rb->transform ? _bodyInfo[body].pose : WorldPose(*r.transform), false);
            AddMover(slot);
        }
    }

    // Still colliders: look at the ones whose turn it is, backing off while they keep still.
    std::vector<std::uint32_t>& due = _wheel[_step % kWheel];
    for (std::size_t i = 0; i < due.size(); ++i) {
        std::uint32_t slot = due[i];
        Record& r = _records[slot];
        // The second test catches a slot that stands twice in this list with the same due step.
        if (_due[slot] != _step || r.checkedStep == _step) continue;  // moved to another step, or gone
        r.checkedStep = _step;
        if (Check(slot)) {
            r.interval = 1;
            AddMover(slot);
        } else {
            // A collider that keeps still is looked at after 1, 2, 4 and more steps, up to
            // kMaxCheckInterval; any change brings it back to 1.
            r.interval = std::min(r.interval * 2, kMaxCheckInterval);
        }
        Schedule(slot, _step + r.interval);
    }
    due.clear();

    if (_movers.empty()) return;
    // Rebuilt after all shapes are read, so the trigger flags are current when movers that are not
    // triggers go through this list.
    _dynamicTriggers.clear();
    for (std::uint32_t slot : _dynamic)
        if (_broad[slot].trigger) _dynamicTriggers.push_back(slot);
    for (std::size_t i = 0; i < _movers.size(); ++i) UpdateContacts(_movers[i]);

    if (_events.empty()) return;
    // Handlers may enable colliders or cast rays, but contacts are only found in the step.
    _eventsWork.swap(_events);
    // Both sides are told, each with the other as argument.
    for (auto& [a, b] : _eventsWork) {
        Notify(*a, *b);
        Notify(*b, *a);
    }
    _eventsWork.clear();
}

void PhysicsSystem::Unlink(std::uint32_t a, std::uint32_t b) {
    EraseValue(_records[a].contacts, b);
    EraseValue(_records[b].contacts, a);
}

void PhysicsSystem::Sweep(std::uint32_t slot) {
    Record& r = _records[slot];
    const Aabb& bounds = _broad[slot].bounds;
    // Where the collider will be over the next few steps at its body's speed, gravity included,
    // with a little room for its turning.
    constexpr float kSweepSteps = 8;
    constexpr float kSlack = 0.1f;
    Vector3 travel{0, 0, 0};
    if (r.body != kNone) {
        const Rigidbody& rb = *_bodies[r.body];
        // The time covered by the sweep. The path is velocity * t plus half of gravity * t * t,
        // the usual fall under constant acceleration.
        float t = static_cast<float>(Engine::Current().fixedDeltaTime()) * kSweepSteps;
        travel = rb.velocity * t + (rb.useGravity ? Physics::gravity * (0.5f * t * t) : Vector3(0));
    }
    // Covers the box now and at the end of the path. At 5 units a second along x with dt 0.02, t
    // is 0.16 and the travel 0.8, so a right side at 1 reaches 1.9 while the left side gains only
    // the 0.1 of slack.
    r.sweep = {glm::min(bounds.min, bounds.min + travel) - Vector3(kSlack),
               glm::max(bounds.max, bounds.max + travel) + Vector3(kSlack)};
    r.swept = true;
    r.nearby.clear();
    // A collider can lie in several cells. A new stamp marks those already seen in this query
    // without having to reset any marks.
    const std::uint32_t stamp = ++_stamp;
    _grid.Query(r.sweep, [&](std::uint32_t other) {
        Broad& b = _broad[other];
        if (b.seen == stamp) return;
        b.seen = stamp;
        if (r.sweep.Overlaps(b.bounds)) r.nearby.push_back(other);
    });
}

void PhysicsSystem::UpdateContacts(std::uint32_t slot) {
    Record& r = _records[slot];
    const Aabb bounds = _broad[slot].bounds;
    // While the bounds stay inside the sweep, the nearby list remains complete: EnteredGrid and
    // LeftGrid keep it up to date, so the grid need not be asked again.
    if (r.dynamic && (!r.swept || !r.sweep.Contains(bounds))) Sweep(slot);
    // Contacts that ended.
    for (std::size_t i = 0; i < r.contacts.size();) {
        std::uint32_t other = r.contacts[i];
        if (bounds.Overlaps(_broad[other].bounds) && ShapesOverlap(r.shape, _records[other].shape)) {
            ++i;
            continue;
        }
        // Unlink moves the last contact into place i, so the index stays where it is.
        Unlink(slot, other);
    }
    // Contacts that begin: only where one side is a trigger.
    const std::uint32_t stamp = ++_stamp;
    // Marking the collider itself and its remaining contacts keeps them out of the search, so a
    // lasting contact raises one event when it begins and no more.
    _broad[slot].seen = stamp;
    for (std::uint32_t other : r.contacts) _broad[other].seen = stamp;
    const bool selfTrigger = _broad[slot].trigger;
    auto consider = [&](std::uint32_t other) {
        Broad& b = _broad[other];
        if (b.seen == stamp) return;
        b.seen = stamp;
        if ((!selfTrigger && !b.trigger) || !bounds.Overlaps(b.bounds)) return;
        Record& o = _records[other];
        if (o.transform == r.transform || (r.body != kNone && r.body == o.body)) return;
        if (!ShapesOverlap(r.shape, o.shape)) return;
        // Entered on both sides at once; if the other collider is also a mover, its own update
        // finds the contact already there and raises no second event.
        r.contacts.push_back(other);
        o.contacts.push_back(slot);
        _events.emplace_back(r.collider, o.collider);
    };
    // Nearby lists and the grid hold only still colliders; the moving ones are gone through
    // separately below.
    if (r.dynamic) {
        for (std::uint32_t other : r.nearby) consider(other);
    } else {
        _grid.Query(bounds, consider);
    }
    // A trigger can touch any moving collider, a plain collider only those that are triggers.
    for (std::uint32_t other : selfTrigger ? _dynamic : _dynamicTriggers) consider(other);
}

void PhysicsSystem::Notify(Collider& self, Collider& other) {
    // An earlier handler of the same step may have destroyed either one.
    if (self.IsDestroyed() || other.IsDestroyed()) return;
    GameObject* own = self.gameObject;
    // A handler may also have disabled the collider; it then has no slot, and the body is searched
    // for along the parents.
    Rigidbody* body = self._slot == Collider::kNoSlot ? self.attachedRigidbody() : BodyOf(self);
    GameObject* bodyObject = body ? body->gameObject : nullptr;
    // Both the collider's object and its body's object receive the call; when they are the same
    // object it is called once.
    for (GameObject* go : {own, bodyObject != own ? bodyObject : nullptr}) {
        if (!go || !go->activeInHierarchy()) continue;
        _receivers.clear();
        // Works on a copy of the list, since a handler may add components to the object.
        for (const auto& c : go->components()) _receivers.push_back(c.get());
        for (Component* c : _receivers) {
            if (c->IsDestroyed()) continue;
            // As the engine's own callbacks: a failing handler is logged and the others still run.
            try {
                c->OnTriggerEnter(other);
            } catch (const std::exception& e) {
                Debug::LogError(c->typeName() + ".OnTriggerEnter failed: " + e.what());
            }
        }
    }
}

// ---- Queries ----

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    float len = glm::length(ray.direction);
    // Written as negations so that a NaN length or distance is turned away too.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    // With a unit direction, distances do not depend on the length given: (0, 0, 5) and (0, 0, 1)
    // yield the same hit.
    Vector3 dir = ray.direction / len;
    Vector3 inv{1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z};
    // A ray cast sees every collider where it is now, not where the last step saw it.
    for (std::uint32_t slot = 0; slot < _records.size(); ++slot) {
        Record& r = _records[slot];
        if (!r.collider) continue;
        if (r.fresh || r.dynamic) {
            // A fresh collider stays fresh, so the next step still enters it in the grid and looks
            // for its contacts.
            ReadShape(slot, WorldPose(*r.transform), false);
        } else if (Check(slot)) {
            r.interval = 1;
            Schedule(slot, _step + 1);
            // Kept for the next step, which clears _movers at its start and would lose an entry
            // made there.
            _moved.push_back(slot);
        }
    }
    bool found = false;
    // Shrinks with each hit, so later colliders are tested only up to the nearest one so far. If
    // nothing is hit, the caller's hit is left untouched.
    float best = maxDistance;
    for (std::uint32_t slot = 0; slot < _records.size(); ++slot) {
        Record& r = _records[slot];
        if (!r.collider) continue;
        int layer = r.collider->gameObject->layer;
        // The mask has 32 bits, so layers outside 0 to 31 are never hit. Layer 3 tests the bit
        // with value 8, and a mask of -1 has every bit set.
        if (layer < 0 || layer > 31 || !(static_cast<std::uint32_t>(layerMask) & (1u << layer))) continue;
        if (!RaycastAabb(_broad[slot].bounds, ray.origin, inv, best)) continue;
        ShapeHit h;
        if (!RaycastShape(r.shape, ray.origin, dir, best, h)) continue;
        found = true;
        best = h.distance;
        hit.collider = r.collider;
        Rigidbody* body = BodyOf(*r.collider);
        hit.transform = body ? body->transform : r.transform;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.distance = h.distance;
    }
    return found;
}

}  // namespace strata
