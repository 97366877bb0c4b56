/*
 * Finds components and their operations by registered name at run time. The overload that takes a
 * type name looks up a component first and hands it to the pointer overload, where a null result
 * becomes false.
 */
#include "game/ui/NamedCall.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace strata {

Component* NamedCall::FirstOfType(const std::string& type) {
    if (!Engine::HasCurrent()) return nullptr;
    Component* found = nullptr;
    Engine::Current().ForEachComponent([&](Component& c) {
        // The walk goes on after a match, so testing found first keeps the earliest one.
        if (!found && c.typeInfo() && c.typeInfo()->IsA(type)) found = &c;
    });
    return found;
}

bool NamedCall::Call(Component* target, const std::string& operation, const Json& args) {
    // IsLive is asked before typeInfo(), so a stale pointer is turned away before it is
    // dereferenced here.
    if (!target || !Engine::HasCurrent() || !Engine::Current().IsLive(target) || !target->typeInfo()) return false;
    const OperationInfo* op = target->typeInfo()->FindOperation(operation, static_cast<int>(args.size()));
    if (!op) return false;
    op->call(*target, args);
    return true;
}

bool NamedCall::Call(const std::string& type, const std::string& operation, const Json& args) {
    return Call(FirstOfType(type), operation, args);
}

}  // namespace strata
