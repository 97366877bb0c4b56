/*
 * Collects the address of each phrase as it is constructed, in a function-local list that exists
 * before its first use.
 */
#include "engine/text/Phrase.h"

namespace strata {

Phrase::Phrase(const char* key_, const char* english_) : key(key_), english(english_) { Registry().push_back(this); }

std::vector<const Phrase*>& Phrase::Registry() {
    static std::vector<const Phrase*> all;
    return all;
}

const std::vector<const Phrase*>& Phrase::All() { return Registry(); }

}  // namespace strata
