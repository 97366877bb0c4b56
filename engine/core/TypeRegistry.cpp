/*
 * Stores one TypeInfo per type name and finds it by name or by C++ type. Lookups of fields,
 * operations and ancestry climb from a type to its registered bases by name.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"

namespace strata {

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // A type's own fields come before its base's, so a field of the same name hides the inherited
    // one.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& op, int arity) const {
    const OperationInfo* any = nullptr;
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& o : t->operations)
            if (o.name == op) {
                if (arity < 0 || o.arity == arity) return &o;
                if (!any) any = &o;
            }
    return arity < 0 ? any : nullptr;
}

// Resolved at each call, so a base may be registered after its derived type; an unregistered base
// ends the climb.
const TypeInfo* TypeInfo::Base() const { return baseName.empty() ? nullptr : TypeRegistry::Instance().Find(baseName); }

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->name == typeName) return true;
    return false;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Overwritten in place, so pointers to the entry handed out earlier still point to it.
    if (auto it = _byName.find(info.name); it != _byName.end()) {
        *it->second = std::move(info);  // registering again replaces, so tests may re-run registration
        return *it->second;
    }
    // Held by pointer so that addresses in both maps survive growth of the list.
    _types.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* t = _types.back().get();
    _byName[t->name] = t;
    _byType[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Component is polymorphic, so typeid gives the object's actual class, not Component.
const TypeInfo* TypeRegistry::Of(const Component& component) const { return Find(std::type_index(typeid(component))); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : _types) out.push_back(t.get());
    return out;
}

}  // namespace strata
