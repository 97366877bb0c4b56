/*
 * Switches components on and off and passes their delayed calls and routines to the scheduler of
 * the current engine. Each request carries the component itself as owner, which is how the engine
 * finds and cancels them when the component is destroyed. Operation and type names are looked up
 * in the type registry.
 */
#include "engine/core/Component.h"

#include "engine/core/CallLoggingErrors.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Debug.h"

namespace strata {

// On an inactive or not yet live object, or before Awake, only the flag changes and no callback
// runs.
void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!gameObject || !gameObject->_live || !gameObject->activeInHierarchy() || !_awoken || _destroyed) return;
    if (value) {
        Engine::Current().ActivateComponent(this);
    } else if (_onEnabled) {
        // Cleared before the callback, so an OnDisable that disables the component again does not
        // run twice.
        _onEnabled = false;
        CallLoggingErrors("OnDisable", this, [this] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const { return _enabled && gameObject && gameObject->activeInHierarchy(); }

const std::string& Component::name() const { return gameObject->name; }

bool Component::CompareTag(std::string_view tag) const { return gameObject->CompareTag(tag); }

const TypeInfo* Component::typeInfo() const { return TypeRegistry::Instance().Of(*this); }

std::string Component::typeName() const {
    const TypeInfo* t = typeInfo();
    return t ? t->name : "Component";
}

void Component::Invoke(const std::string& operation, float delay) { InvokeRepeating(operation, delay, 0.0f); }

// The name is resolved now, not when the call falls due, so an unknown operation logs an error and
// schedules nothing.
void Component::InvokeRepeating(const std::string& operation, float delay, float repeatRate) {
    const TypeInfo* type = typeInfo();
    const OperationInfo* op = type ? type->FindOperation(operation, 0) : nullptr;
    if (!op) {
        Debug::LogError("Invoke: " + typeName() + " has no operation '" + operation + "'");
        return;
    }
    Engine::Current().scheduler().AddInvoke(
        this, operation, [this, op] { op->call(*this, Json::array()); }, delay, repeatRate);
}

void Component::Invoke(std::function<void()> work, float delay, const std::string& label) {
    Engine::Current().scheduler().AddInvoke(this, label, std::move(work), delay, 0.0);
}

// A null name selects every delayed call of this component.
void Component::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& operation) {
    Engine::Current().scheduler().CancelInvokes(this, &operation);
}
bool Component::IsInvoking(const std::string& operation) const {
    return Engine::Current().scheduler().HasInvoke(this, operation);
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Engine::Current().scheduler().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().scheduler().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Current().scheduler().StopRoutines(this); }

}  // namespace strata
