/*
 * Looks up and type-checks the fields of one command object on behalf of the handlers. The readers
 * rest on Find: some throw a CommandError for an absent field, others give a fallback, an empty
 * container or nullopt. A field that is present with the wrong type throws in the optional readers
 * too. The command is held by reference, and returned references and pointers lead into it, so it
 * must outlive them.
 */
#include "automation/CommandArgs.h"

#include <cmath>

namespace strata {

bool CommandArgs::Has(const std::string& key) const { return Find(key) != nullptr; }

// A field holding JSON null counts as present: {"seconds": null} fails the type check instead of
// taking a fallback.
const CommandArgs::Json* CommandArgs::Find(const std::string& key) const {
    if (!_command.is_object()) return nullptr;
    auto it = _command.find(key);
    return it == _command.end() ? nullptr : &*it;
}

const CommandArgs::Json& CommandArgs::Require(const std::string& key) const {
    const Json* v = Find(key);
    if (!v) throw CommandError(Quote(key) + " is missing");
    return *v;
}

std::string CommandArgs::String(const std::string& key) const {
    const Json& v = Require(key);
    if (!v.is_string()) throw CommandError(Quote(key) + " must be a text");
    return v.get<std::string>();
}

std::optional<std::string> CommandArgs::OptionalString(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    return String(key);
}

double CommandArgs::Number(const std::string& key) const {
    const Json& v = Require(key);
    // Parsing already refuses numbers beyond a double, but a Json value built in code can hold NaN
    // or infinity, which is_number accepts.
    if (!v.is_number() || !std::isfinite(v.get<double>())) throw CommandError(Quote(key) + " must be a number");
    return v.get<double>();
}

std::optional<double> CommandArgs::OptionalNumber(const std::string& key) const {
    if (!Has(key)) return std::nullopt;
    return Number(key);
}

double CommandArgs::PositiveNumber(const std::string& key) const {
    double v = Number(key);
    if (!(v > 0)) throw CommandError(Quote(key) + " must be a number greater than 0");
    return v;
}

bool CommandArgs::Bool(const std::string& key, bool fallback) const {
    const Json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw CommandError(Quote(key) + " must be true or false");
    return v->get<bool>();
}

// Takes whole numbers written as floats too: 3.0 gives 3, while 3.5 throws. The 9e15 limit lies
// just under 2^53 (about 9.007e15), up to which a double holds each whole number exactly, and it
// keeps the cast within the range of long long.
long long CommandArgs::Whole(const std::string& key, long long fallback) const {
    const Json* v = Find(key);
    if (!v) return fallback;
    if (v->is_number_integer()) return v->get<long long>();
    if (v->is_number_float()) {
        double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9e15) return static_cast<long long>(d);
    }
    throw CommandError(Quote(key) + " must be a whole number");
}

// The fallback is held to the range as well, so one outside low..high throws although the field is
// absent.
long long CommandArgs::Whole(const std::string& key, long long fallback, long long low, long long high) const {
    long long v = Whole(key, fallback);
    if (v < low || v > high)
        throw CommandError(Quote(key) + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high));
    return v;
}

const CommandArgs::Json& CommandArgs::ObjectField(const std::string& key) const {
    // Static because a reference to it is returned; callers can then read an absent field like an
    // empty one.
    static const Json empty = Json::object();
    const Json* v = Find(key);
    if (!v) return empty;
    if (!v->is_object()) throw CommandError(Quote(key) + " must be an object");
    return *v;
}

const CommandArgs::Json& CommandArgs::ArrayField(const std::string& key) const {
    static const Json empty = Json::array();
    const Json* v = Find(key);
    if (!v) return empty;
    if (!v->is_array()) throw CommandError(Quote(key) + " must be an array");
    return *v;
}

// Stops at the first unknown member. With known "a" and "b", what "options" and a member "c", the
// text is: options has no member "c" (known: a, b).
void CommandArgs::OnlyKnown(std::initializer_list<const char*> known, const std::string& what) const {
    if (!_command.is_object()) return;
    for (auto it = _command.begin(); it != _command.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            throw CommandError(what + " has no member " + Quote(it.key()) + " (known: " + list + ")");
        }
    }
}

}  // namespace strata
