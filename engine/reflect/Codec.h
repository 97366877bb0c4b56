/*
 * Converts values to and from JSON through one template, Codec<T>, whose specialisation the
 * compiler picks by the field's type. FromJson reports failure by returning an error text, and
 * success by returning an empty one. Lists, maps and optionals call the codec of their element and
 * pass the resolver down, so references work at any depth. These containers build a temporary
 * first, so a failure leaves the target as it was.
 */
#pragma once
// JSON conversion of every field type the game uses: numbers, bool, text, vectors, colours,
// enums by member name, references as object paths, lists, maps and optional values.
// Types with nlohmann to_json/from_json (such as Money) work through the general case.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace strata {

// Specialise with STRATA_ENUM_NAMES to read and write an enum by its member names.
template <class E>
struct EnumNames;

// An enum qualifies once EnumNames is specialised for it, so the names must be declared before its
// codec is first used. An enum without names falls to the general case.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

// The enum's value is the index into names, so names must follow the values from 0 without gaps.
// With names "Off" and "On", value 1 gives "On" and value 2 an empty view. A negative value
// becomes a huge index and is also empty.
template <NamedEnum E>
std::string_view EnumName(E value) {
    auto i = static_cast<std::size_t>(value);
    constexpr std::size_t n = std::size(EnumNames<E>::names);
    return i < n ? EnumNames<E>::names[i] : std::string_view{};
}

// The position of the match becomes the value. The comparison is exact, including case, and the
// first of two equal names wins.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    constexpr std::size_t n = std::size(EnumNames<E>::names);
    for (std::size_t i = 0; i < n; ++i)
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The resolver operations and driver writes use: full object paths ("/Scene/Object/Child").
const RefResolver& GlobalResolver();
void SetGlobalResolver(const RefResolver* resolver);

// The general case relies on nlohmann's own conversions. Enable exists so that specialisations can
// select whole families of types with enable_if.
template <class T, class Enable = void>
struct Codec {
    static Json ToJson(const T& v) { return Json(v); }
    static std::string FromJson(const Json& j, T& out, const RefResolver&) {
        // get throws when the JSON does not fit T. The exception becomes the error text here, and
        // out is assigned only after the conversion has worked.
        try {
            T value = j.get<T>();
            out = std::move(value);
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }
};

template <>
struct Codec<bool> {
    static Json ToJson(bool v) { return v; }
    static std::string FromJson(const Json& j, bool& out, const RefResolver&) {
        // Besides true and false, the integers 0 and 1 are accepted; 2, 1.0 and "true" are errors.
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer() && (j == 0 || j == 1)) out = j == 1;
        else return "expected true or false";
        return {};
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Json ToJson(T v) { return v; }
    static std::string FromJson(const Json& j, T& out, const RefResolver&) { return detail::NumberFromJson(j, out); }
};

template <>
struct Codec<std::string> {
    static Json ToJson(const std::string& v) { return v; }
    static std::string FromJson(const Json& j, std::string& out, const RefResolver&) {
        if (!j.is_string()) return "expected a text";
        out = j.get<std::string>();
        return {};
    }
};

template <NamedEnum E>
struct Codec<E> {
    static Json ToJson(E v) {
        auto name = EnumName(v);
        // A value without a name is written as its number, so it is not lost.
        if (name.empty()) return static_cast<long long>(v);
        return std::string(name);
    }
    static std::string FromJson(const Json& j, E& out, const RefResolver&) {
        if (j.is_string()) {
            auto v = EnumFromName<E>(j.get<std::string>());
            if (!v) return "unknown member '" + j.get<std::string>() + "'";
            out = *v;
            return {};
        }
        if (j.is_number_integer()) {
            // Numbers the enum's own type holds round-trip (ToJson writes unnamed members so).
            std::underlying_type_t<E> raw{};
            auto err = detail::NumberFromJson(j, raw);
            if (!err.empty()) return err;
            out = static_cast<E>(raw);
            return {};
        }
        return "expected a member name";
    }
};

template <>
struct Codec<Vector3> {
    static Json ToJson(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static std::string FromJson(const Json& j, Vector3& out, const RefResolver&) {
        float f[3] = {0, 0, 0};
        auto err = detail::FloatsFromJson(j, f, 3, 3);
        if (err.empty()) out = {f[0], f[1], f[2]};
        return err;
    }
};

template <>
struct Codec<Vector2> {
    static Json ToJson(const Vector2& v) { return Json::array({v.x, v.y}); }
    static std::string FromJson(const Json& j, Vector2& out, const RefResolver&) {
        float f[2] = {0, 0};
        auto err = detail::FloatsFromJson(j, f, 2, 2);
        if (err.empty()) out = {f[0], f[1]};
        return err;
    }
};

// Rotations read and write as Euler angles in degrees.
template <>
struct Codec<Quaternion> {
    static Json ToJson(const Quaternion& q) { return Codec<Vector3>::ToJson(math::EulerAngles(q)); }
    static std::string FromJson(const Json& j, Quaternion& out, const RefResolver& r) {
        Vector3 e;
        auto err = Codec<Vector3>::FromJson(j, e, r);
        if (err.empty()) out = math::Euler(e);
        return err;
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
    static Json ToJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static std::string FromJson(const Json& j, Color& out, const RefResolver&);
};

// References: an object path, or null for none.
template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                                  std::is_same_v<T, Transform>>> {
    // The object behind a reference, or null when it is empty or names something already freed.
    static GameObject* ObjectOf(T* v) {
        // The liveness test must come before v is dereferenced, because a stored pointer may
        // outlast its object. Without a current engine there is nothing to ask, so the reference
        // counts as empty.
        if (!v || !Engine::HasCurrent() || !Engine::Current().IsLive(v)) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return v;
        else if constexpr (std::is_same_v<T, Transform>) return v->gameObject();
        else return v->gameObject;
    }
    static Json ToJson(T* v) {
        GameObject* go = ObjectOf(v);
        // An object that is still live but reports itself destroyed is written as null too.
        if (!go || go->IsDestroyed()) return nullptr;
        return go->Path();
    }
    static std::string FromJson(const Json& j, T*& out, const RefResolver& resolver) {
        if (j.is_null()) {
            out = nullptr;
            return {};
        }
        if (!j.is_string()) return "expected an object path or null";
        GameObject* go = resolver.ResolveObject(j.get<std::string>());
        if (!go) return "no object at '" + j.get<std::string>() + "'";
        if constexpr (std::is_same_v<T, GameObject>) out = go;
        else if constexpr (std::is_same_v<T, Transform>) out = &go->transform;
        else {
            // The path names only the object, so the component is found again by its type. If the
            // object lacks one, out keeps its old reference.
            T* c = go->GetComponent<T>();
            if (!c) return "object '" + j.get<std::string>() + "' has no such component";
            out = c;
        }
        return {};
    }
};

// Points in time as round-trip text ("O" form), spans of time as seconds.
template <>
struct Codec<DateTime> {
    static Json ToJson(const DateTime& t) { return t.ToRoundTrip(); }
    static std::string FromJson(const Json& j, DateTime& out, const RefResolver&) {
        if (!j.is_string()) return "expected a date-time text";
        auto t = DateTime::ParseRoundTrip(j.get<std::string>());
        if (!t) return "not a round-trip date-time: '" + j.get<std::string>() + "'";
        out = *t;
        return {};
    }
};

template <>
struct Codec<TimeSpan> {
    static Json ToJson(const TimeSpan& span) { return span.TotalSeconds(); }
    static std::string FromJson(const Json& j, TimeSpan& out, const RefResolver&) {
        if (!j.is_number()) return "expected seconds";
        // About 29,000 years either way: past that the ticks would not fit.
        double seconds = j.get<double>();
        // NaN needs the isfinite test: comparing it with the limit gives false, so the second test
        // alone would let it through.
        if (!std::isfinite(seconds) || std::abs(seconds) > 9.2e11) return "expected seconds within +-9.2e11";
        out = TimeSpan::FromSeconds(seconds);
        return {};
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Json ToJson(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(Codec<T>::ToJson(e));
        return a;
    }
    static std::string FromJson(const Json& j, std::vector<T>& out, const RefResolver& r) {
        if (!j.is_array()) return "expected an array";
        std::vector<T> tmp(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Decoding goes into a local because the elements of a std::vector<bool> are proxies
            // and cannot bind to a T&.
            T value{};
            auto err = Codec<T>::FromJson(j[i], value, r);
            // Each level adds its own index in front, so a fault in the first item of the third
            // inner list reads "[2]: [0]: ...".
            if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
            tmp[i] = std::move(value);
        }
        // The new list replaces the old contents as a whole; nothing is merged or appended.
        out = std::move(tmp);
        return {};
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static Json ToJson(const std::map<std::string, T>& m) {
        Json o = Json::object();
        for (const auto& [k, v] : m) o[k] = Codec<T>::ToJson(v);
        return o;
    }
    static std::string FromJson(const Json& j, std::map<std::string, T>& out, const RefResolver& r) {
        if (!j.is_object()) return "expected an object";
        // Keys absent from the JSON vanish from out, since the finished map replaces the old one.
        // One bad value rejects the whole object, and the error names its key.
        std::map<std::string, T> tmp;
        for (auto it = j.begin(); it != j.end(); ++it) {
            T value{};
            auto err = Codec<T>::FromJson(it.value(), value, r);
            if (!err.empty()) return "[" + it.key() + "]: " + err;
            tmp.emplace(it.key(), std::move(value));
        }
        out = std::move(tmp);
        return {};
    }
};

template <class T>
struct Codec<std::optional<T>> {
    // Null stands for an empty optional. An optional that holds a null reference also writes null,
    // so it reads back as empty.
    static Json ToJson(const std::optional<T>& v) { return v ? Codec<T>::ToJson(*v) : Json(nullptr); }
    static std::string FromJson(const Json& j, std::optional<T>& out, const RefResolver& r) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        // The value starts from T{}, not from what the optional held before.
        T value{};
        auto err = Codec<T>::FromJson(j, value, r);
        if (err.empty()) out = std::move(value);
        return err;
    }
};

}  // namespace strata

// Use this at global scope, because the specialisation is qualified with strata::. List the names
// in value order from 0 and end with a semicolon: for enum Mode { Off, On } write
// STRATA_ENUM_NAMES(Mode, "Off", "On"); before anything converts a Mode.
#define STRATA_ENUM_NAMES(E, ...)                                  \
    template <>                                                    \
    struct strata::EnumNames<E> {                                  \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
    }
