// The save text a player brings from another device: any text is taken whole or refused with a
// reason, never half; what is taken writes back to a text that is taken again, the same.
#include "FuzzText.h"

#include "engine/store/SaveText.h"
#include "game/economy/SavedGameRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    std::string_view text = fuzz::Text(data, size);
    const SaveRules* rules = &SavedGameRules::Rules();
    SaveText::Parsed parsed = SaveText::Parse(text, rules);
    fuzz::Require(parsed.prefs.has_value() == parsed.error.empty());
    MemoryStore store;
    store.SetInt("before", 1);
    store.Save();
    std::string error = SaveText::Import(store, text, rules);
    if (!parsed.prefs) {
        fuzz::Require(!error.empty() && store.GetInt("before") == 1);
        return 0;
    }
    fuzz::Require(error.empty());
    SaveText::Parsed again = SaveText::Parse(SaveText::Write(*parsed.prefs), rules);
    fuzz::Require(again.prefs && *again.prefs == *parsed.prefs);
    return 0;
}
