#pragma once
// The whole save as one text, the way players move a save to another device or keep a copy:
//
//   {"format":"strata-save","version":1,"checksum":"crc32:1a2b3c4d","prefs":{"TotalDiamonds":{"int":40},...}}
//
// Each key holds one kind and its value: {"int": n}, {"float": x} or {"string": "..."}; a text
// that is not UTF-8 is written as {"bytes": "<hex>"}. The checksum is the CRC-32 of the prefs
// member written compactly with its keys in order, so an edit or a cut is caught, while the
// spacing of the text may change on its way through a mail or a chat.
//
// Parse stands alone (no store, no game) so any text can be tried on it.
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strata {

class SaveText {
public:
    struct Parsed {
        std::optional<PrefMap> prefs;  // set when the text is a save this build can take
        std::string error;             // else why not, for the player
    };

    // Values that no save may hold (a float that is not finite) are left out, each named in `skipped`.
    static std::string Write(const PrefMap& prefs, std::vector<std::string>* skipped = nullptr);
    // Checks format, version, checksum and every value's kind and range (with the game's rules).
    static Parsed Parse(std::string_view text, const SaveRules* rules = nullptr);

    // The store as reads see it now, as a save text.
    static std::string Export(const KeyValueStore& store);
    // Replaces everything in the store with the text's save, after a backup of what is there;
    // empty when done, else why nothing was replaced.
    static std::string Import(KeyValueStore& store, std::string_view text, const SaveRules* rules);

    static std::uint32_t Crc32(std::string_view bytes);

    static constexpr const char* kFormat = "strata-save";
    static constexpr int kVersion = 1;
    // Far beyond any save of this game; a bigger text is not one.
    static constexpr std::size_t kMaxBytes = 16u << 20;
};

}  // namespace strata
