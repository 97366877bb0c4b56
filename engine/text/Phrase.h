#pragma once
// A text the code puts on screen: its key in the string tables and its English words. The
// English words are what the player sees when no table is loaded (a component test without
// content) or the tables lack the key; a test holds every phrase to content/strings/en.json.
//
//   const Phrase kAway{"offline.away", "{away} away, paid for {paid}"};
//   text->text = Strings::Format(kAway, {{"away", a}, {"paid", p}});
//
// Declare phrases at namespace scope: each adds itself to All() while the program starts.
#include <vector>

namespace strata {

class Phrase {
public:
    Phrase(const char* key, const char* english);
    Phrase(const Phrase&) = delete;
    Phrase& operator=(const Phrase&) = delete;

    const char* key;
    const char* english;

    static const std::vector<const Phrase*>& All();

private:
    static std::vector<const Phrase*>& Registry();
};

}  // namespace strata
