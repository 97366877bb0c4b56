/*
 * Describes a component type to the TypeRegistry as a set of type-erased functions. The chained
 * calls fill one TypeInfo, and the Registrar's destructor hands it over, so a temporary registers
 * its type at the end of the statement. Fields and operations both convert through Codec, but fail
 * differently: a field's setter returns the error text, while an operation throws
 * std::invalid_argument.
 */
#pragma once
// Registration of a component's fields and operations, written at the end of its source file:
//
//   void GameManager::Reflect(Registrar<GameManager>& r) {
//       r.Field("totalMoney", &GameManager::totalMoney)
//        .Operation("UpdateMoney", &GameManager::UpdateMoney);
//   }
#include "engine/reflect/Codec.h"

#include <stdexcept>
#include <tuple>
#include <utility>

namespace strata {

template <class T, class Base = Component>
class Registrar {
public:
    explicit Registrar(std::string name) {
        _info.name = std::move(name);
        _info.type = std::type_index(typeid(T));
        if constexpr (!std::is_same_v<Base, Component>) {
            // The base is looked up at once, so it must be registered before T for its name to be
            // recorded.
            const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(Base)));
            if (base) _info.baseName = base->name;
        }
        // An abstract type, or one without a default constructor, still registers its fields and
        // operations but gets no factory.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            _info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            _info.lifecycleFlags = LifecycleFlagsOf<T>();
            _info.exactType = &kExactTypeTag<T>;
        }
    }
    // A copy would add the type a second time from its own destructor.
    Registrar(const Registrar&) = delete;
    Registrar& operator=(const Registrar&) = delete;
    ~Registrar() { TypeRegistry::Instance().Add(std::move(_info)); }

    template <class M, class C>
    Registrar& Field(std::string name, M C::*member) {
        // C may be a base of T, which lets a type register members it inherits. The casts below
        // are unchecked: the component passed in must really be a T.
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(
            FieldInfo{std::move(name),
                      [member](const Component& c) { return Codec<M>::ToJson(static_cast<const T&>(c).*member); },
                      [member](Component& c, const Json& j, const RefResolver& r) {
                          return Codec<M>::FromJson(j, static_cast<T&>(c).*member, r);
                      }});
        return *this;
    }

    // A value read and written through code (a computed value, or a setter with rules).
    template <class V>
    Registrar& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set = {}) {
        FieldInfo f{
            std::move(name), [get](const Component& c) { return Codec<V>::ToJson(get(static_cast<const T&>(c))); }, {}};
        if (set)
            f.set = [set](Component& c, const Json& j, const RefResolver& r) {
                V value{};
                auto err = Codec<V>::FromJson(j, value, r);
                // The setter runs only after the value has decoded, so it never sees a half-read
                // one.
                if (err.empty()) set(static_cast<T&>(c), std::move(value));
                return err;
            };
        else f.set = [](Component&, const Json&, const RefResolver&) { return std::string("read-only"); };
        _info.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    Registrar& Operation(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        // Arguments arrive as lvalues from the tuple, so fn may take them by value or by lvalue
        // reference.
        AddOperation<R, A...>(std::move(name),
                              [fn](T& self, std::decay_t<A>&... args) -> R { return (self.*fn)(args...); });
        return *this;
    }
    template <class R, class C, class... A>
    Registrar& Operation(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        AddOperation<R, A...>(std::move(name),
                              [fn](T& self, std::decay_t<A>&... args) -> R { return (self.*fn)(args...); });
        return *this;
    }

private:
    template <class R, class... A, class F>
    void AddOperation(std::string name, F call) {
        _info.operations.push_back(OperationInfo{
            name, static_cast<int>(sizeof...(A)), [call, name](Component& c, const Json& args) -> Json {
                // The count must match exactly: two parameters reject an array of one or three.
                // Without parameters, args is not looked at.
                if (sizeof...(A) > 0 && (!args.is_array() || args.size() != sizeof...(A)))
                    throw std::invalid_argument(name + " takes " + std::to_string(sizeof...(A)) + " argument(s)");
                // Decayed types make the tuple own its values: a const std::string& parameter is
                // stored as a std::string that lives through the call.
                std::tuple<std::decay_t<A>...> values{};
                // Every argument is decoded before the call, so a bad one throws with the
                // component untouched.
                ReadArgs<0, A...>(args, values, name);
                auto invoke = [&](auto&... v) -> R { return call(static_cast<T&>(c), v...); };
                if constexpr (std::is_void_v<R>) {
                    std::apply(invoke, values);
                    return nullptr;
                } else {
                    return Codec<std::decay_t<R>>::ToJson(std::apply(invoke, values));
                }
            }});
    }

    // Handles argument I, then calls itself for the next until none is left. Positions in error
    // texts count from 0.
    template <std::size_t I, class... A, class Tuple>
    static void ReadArgs(const Json& args, Tuple& values, const std::string& name) {
        if constexpr (I < sizeof...(A)) {
            using Arg = std::tuple_element_t<I, Tuple>;
            auto err = Codec<Arg>::FromJson(args[I], std::get<I>(values), GlobalResolver());
            if (!err.empty()) throw std::invalid_argument(name + " argument " + std::to_string(I) + ": " + err);
            ReadArgs<I + 1, A...>(args, values, name);
        }
    }

    TypeInfo _info;
};

}  // namespace strata
