#pragma once
// The registry of component types: their names, factories, fields and operations. One registry
// serves scene loading, button bindings, animation events and the automation driver.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata {

class Component;
class GameObject;

using Json = nlohmann::json;

// Turns object paths of a scene or prefab file (or of the driver) into objects.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* ResolveObject(const std::string& path) const = 0;
};

struct FieldInfo {
    std::string name;
    std::function<Json(const Component&)> get;
    // Returns an error text, empty on success; a failed set leaves the field unchanged.
    std::function<std::string(Component&, const Json&, const RefResolver&)> set;
};

struct OperationInfo {
    std::string name;
    int arity = 0;
    std::function<Json(Component&, const Json& args)> call;
};

struct TypeInfo {
    std::string name;
    std::string baseName;  // registered base class, empty for direct components
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::uint32_t lifecycleFlags = 0;
    const void* exactType = nullptr;  // &kExactTypeTag of the type `create` makes
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(const std::string& field) const;
    // An operation by name and number of arguments, searching base types too.
    const OperationInfo* FindOperation(const std::string& op, int arity = -1) const;
    bool IsA(const std::string& typeName) const;
    const TypeInfo* Base() const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* Of(const Component& component) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
    std::unordered_map<std::string, TypeInfo*> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
};

}  // namespace strata
