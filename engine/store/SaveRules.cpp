/*
 * Holds a list of rules and judges one value at a time against it. Key and Family append rules,
 * Find picks the one that covers a key, and Problem tests the value's kind before running the
 * rule's own check. Between and Flag build such checks as closures.
 */
#include "engine/store/SaveRules.h"

#include <cmath>
#include <cstdio>

namespace strata {

namespace {

// Accepts one spelling per index: "0" and "12" pass, while "", "007" and anything over ten
// characters fail.
bool IsIndex(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return text == "0" || text[0] != '0';
}

// %g drops trailing zeros, so a bound of 100.0 reads "100" and 0.5 reads "0.5".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

}  // namespace

void SaveRules::Key(std::string key, PrefType type, Check check) {
    _rules.push_back({std::move(key), false, type, std::move(check)});
}

void SaveRules::Family(std::string stem, PrefType type, Check check) {
    _rules.push_back({std::move(stem), true, type, std::move(check)});
}

// The first match in the order of adding wins, so an exact key meant to override a family must be
// added before it. A family with stem "Mine" covers "Mine12" but neither "Mine" nor "Mine012".
const SaveRules::Rule* SaveRules::Find(const std::string& key) const {
    for (const Rule& rule : _rules) {
        if (!rule.family && rule.key == key) return &rule;
        if (rule.family && key.size() > rule.key.size() && key.compare(0, rule.key.size(), rule.key) == 0 &&
            IsIndex(key.substr(rule.key.size())))
            return &rule;
    }
    return nullptr;
}

std::optional<std::string> SaveRules::Problem(const std::string& key, const PrefValue& value) const {
    // Runs before the lookup so that keys without a rule are held to it too.
    if (auto kind = KindProblem(value)) return kind;
    const Rule* rule = Find(key);
    if (!rule) return std::nullopt;
    if (rule->type != value.type)
        return std::string("must be ") + (rule->type == PrefType::Int     ? "an int"
                                          : rule->type == PrefType::Float ? "a float"
                                                                          : "a text");
    if (rule->check) return rule->check(value);
    return std::nullopt;
}

// Both bounds are included. A text has no number to compare, so this check belongs on Int and
// Float rules.
SaveRules::Check SaveRules::Between(double low, double high) {
    return [low, high](const PrefValue& value) -> std::optional<std::string> {
        const double v = value.type == PrefType::Int ? static_cast<double>(value.i) : static_cast<double>(value.f);
        if (v >= low && v <= high) return std::nullopt;
        return "must be from " + Number(low) + " to " + Number(high);
    };
}

// Looks only at the int field, which PrefValue::Float and PrefValue::String leave at 0, so it
// means something only on an Int rule.
SaveRules::Check SaveRules::Flag() {
    return [](const PrefValue& value) -> std::optional<std::string> {
        if (value.i == 0 || value.i == 1) return std::nullopt;
        return std::string("must be 0 or 1");
    };
}

std::optional<std::string> SaveRules::KindProblem(const PrefValue& value) {
    if (value.type == PrefType::Float && !std::isfinite(value.f)) return std::string("must be a finite number");
    return std::nullopt;
}

std::string SaveRules::Printable(const std::string& key) {
    std::string out = "\"";
    // The limit counts bytes of the key, not of the output, where an escaped byte takes four
    // characters: a quote becomes \x22. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names
    // readable.
    for (std::size_t n = 0; n < key.size() && n < 80; ++n) {
        const auto c = static_cast<unsigned char>(key[n]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (key.size() > 80) out += "...";
    return out + "\"";
}

}  // namespace strata
