#pragma once
// Reads a command's fields, throwing a CommandError that names the field and what it must be.
#include "automation/CommandError.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace strata {

class CommandArgs {
public:
    using Json = nlohmann::json;
    explicit CommandArgs(const Json& command) : _command(command) {}

    bool Has(const std::string& key) const;
    const Json& Require(const std::string& key) const;
    const Json* Find(const std::string& key) const;

    std::string String(const std::string& key) const;
    std::optional<std::string> OptionalString(const std::string& key) const;
    double Number(const std::string& key) const;  // finite
    std::optional<double> OptionalNumber(const std::string& key) const;
    double PositiveNumber(const std::string& key) const;
    bool Bool(const std::string& key, bool fallback) const;
    long long Whole(const std::string& key, long long fallback) const;
    long long Whole(const std::string& key, long long fallback, long long low, long long high) const;
    const Json& ObjectField(const std::string& key) const;  // an empty object when absent
    const Json& ArrayField(const std::string& key) const;   // an empty array when absent

    // Refuses members not in the list (typos in options would otherwise pass unnoticed).
    void OnlyKnown(std::initializer_list<const char*> known, const std::string& what) const;

    static std::string Quote(const std::string& key) { return "\"" + key + "\""; }

private:
    const Json& _command;
};

}  // namespace strata
