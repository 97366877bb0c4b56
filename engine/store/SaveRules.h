#pragma once
// What a value of the saved game may hold, key by key: its kind and its range. The game fills a
// set of rules for the keys it knows; the stores use it to drop a bad row on reading (the rest of
// the save is kept), and an import uses it to refuse a save text that the game could not play.
// Every value, known key or not, must also be one the store itself can hold (KindProblem).
#include "engine/store/KeyValueStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace strata {

class SaveRules {
public:
    // Empty when the value is fine, else what is wrong with it, as "must be ..." text.
    using Check = std::function<std::optional<std::string>(const PrefValue&)>;

    // A rule for one key, or for every key of a family (the stem followed by a decimal index).
    void Key(std::string key, PrefType type, Check check = {});
    void Family(std::string stem, PrefType type, Check check = {});

    // What is wrong with this value under this key; empty when it is fine (or no rule names it).
    std::optional<std::string> Problem(const std::string& key, const PrefValue& value) const;

    // Checks for the usual ranges.
    static Check Between(double low, double high);
    static Check Flag();

    // What no store holds: a float that is not finite. Ints and texts are always whole.
    static std::optional<std::string> KindProblem(const PrefValue& value);
    // The key as a log line can show it: quoted, control bytes escaped, at most 80 bytes.
    static std::string Printable(const std::string& key);

private:
    struct Rule {
        std::string key;
        bool family = false;
        PrefType type = PrefType::Int;
        Check check;
    };
    const Rule* Find(const std::string& key) const;

    std::vector<Rule> _rules;
};

}  // namespace strata
