#include "game/boosters/BoosterEvents.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/TypeRegistry.h"

#include <exception>

namespace strata {

bool BoosterEvents::Log(const std::string& operation, const std::string& text) { return Call(operation, Json::array({text})); }

bool BoosterEvents::Log(const std::string& operation) { return Call(operation, Json::array()); }

bool BoosterEvents::Call(const std::string& operation, const Json& args) {
    if (!Engine::HasCurrent()) return false;
    Component* analytics = nullptr;
    Engine::Current().ForEachComponent([&](Component& c) {
        if (!analytics && c.typeInfo() && c.typeInfo()->IsA("AnalyticEvents")) analytics = &c;
    });
    const OperationInfo* op = analytics ? analytics->typeInfo()->FindOperation(operation, static_cast<int>(args.size())) : nullptr;
    if (!op) return false;
    try {
        op->call(*analytics, args);
    } catch (const std::exception& e) {
        Debug::LogWarning(operation + " failed: " + e.what());
    }
    return true;
}

}  // namespace strata
