/*
 * Turns a preference map into a checksummed JSON text and back, and moves such texts out of and
 * into a store. Export writes the live rows and logs the ones left out. Import parses the whole
 * text before it touches the store, then backs up, replaces, saves and compares what was persisted
 * with what was parsed. Parse answers the first problem it meets as a sentence for the player, so
 * a text is taken whole or not at all.
 */
#include "engine/store/SaveText.h"

#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>

namespace strata {

namespace {

using Json = nlohmann::json;

constexpr char kHex[] = "0123456789abcdef";

// The loop variable must be unsigned: a negative char shifted right would index before the start
// of kHex. The byte 0x1f gives "1f".
std::string ToHex(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Takes only what ToHex writes: an even count of lowercase digits. "1f" becomes 1 * 16 + 15 = 31,
// while "1F" and "1f0" are refused.
std::optional<std::string> FromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t n = 0; n < text.size(); n += 2) {
        int hi = digit(text[n]), lo = digit(text[n + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// The JSON library checks the encoding when it dumps a string, not when it stores one, and throws
// on a bad byte; the trial dump turns that into an answer.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// Json keeps object members sorted by name and dump() adds no spacing, so equal content gives
// equal bytes on writing and on reading. The buffer needs 15 bytes: six for the prefix, eight
// digits and the terminator.
std::string ChecksumOf(const Json& prefs) {
    char text[16];
    std::snprintf(text, sizeof text, "crc32:%08x", static_cast<unsigned>(SaveText::Crc32(prefs.dump())));
    return text;
}

SaveText::Parsed Refuse(std::string why) {
    return {std::nullopt, "This is not a save this game can import: " + std::move(why)};
}

}  // namespace

std::uint32_t SaveText::Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // Subtracting the low bit from 0 gives a mask of all ones when the bit is set and 0
        // otherwise, so the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string SaveText::Write(const PrefMap& prefs, std::vector<std::string>* skipped) {
    Json values = Json::object();
    for (const auto& [key, value] : prefs) {
        // A key is a JSON member name and has no hex form as a text value does; a badly encoded
        // one would make the dump of the whole save throw.
        if (SaveRules::KindProblem(value) || !IsUtf8(key)) {
            if (skipped) skipped->push_back(key);
            continue;
        }
        switch (value.type) {
            case PrefType::Int: values[key] = Json{{"int", value.i}}; break;
            // A float widens to a double exactly, and the text of a double reads back exactly.
            case PrefType::Float: values[key] = Json{{"float", static_cast<double>(value.f)}}; break;
            case PrefType::String:
                if (IsUtf8(value.s)) values[key] = Json{{"string", value.s}};
                else values[key] = Json{{"bytes", ToHex(value.s)}};
                break;
        }
    }
    Json out = Json::object();
    out["format"] = kFormat;
    out["version"] = kVersion;
    out["checksum"] = ChecksumOf(values);
    out["prefs"] = values;
    return out.dump();
}

std::string SaveText::Export(const KeyValueStore& store) {
    std::vector<std::string> skipped;
    std::string text = Write(store.All(), &skipped);
    for (const std::string& key : skipped)
        Debug::LogWarning("Save export: left out " + SaveRules::Printable(key) +
                          " (a float that is not finite, or a key that is not UTF-8)");
    return text;
}

std::string SaveText::Import(KeyValueStore& store, std::string_view text, const SaveRules* rules) {
    Parsed parsed = Parse(text, rules);
    if (!parsed.prefs) return parsed.error;
    std::string error;
    // The backup comes before the first change, so a failure here leaves the store as it was.
    if (!store.BackUp(error)) return "The current save could not be backed up (" + error + "); nothing was replaced";
    store.DeleteAll();
    for (const auto& [key, value] : *parsed.prefs) store.Set(key, value);
    // When the store is the gate from Prefs::Store(), no SavePoint may be open: the Save would
    // only be noted, and the comparison below would still see the old rows.
    store.Save();
    // Save returns nothing, so success is read from the persisted rows. Equality is reliable here
    // because Parse refuses NaN, which would differ even from itself.
    if (store.Persisted() != *parsed.prefs) {
        // What is on disk stands; the store goes back to it.
        std::string trouble = store.SaveTrouble();
        store.Reload();
        return "The imported save could not be written" + (trouble.empty() ? std::string() : " (" + trouble + ")") +
               "; the current save is kept";
    }
    Debug::Log("Save import: replaced the save with " + std::to_string(parsed.prefs->size()) + " keys");
    return {};
}

SaveText::Parsed SaveText::Parse(std::string_view text, const SaveRules* rules) {
    if (text.size() > kMaxBytes) return Refuse("the text is larger than 16 MiB");
    // The last argument turns exceptions off: a malformed text comes back as a discarded value.
    const Json blob = Json::parse(text.begin(), text.end(), nullptr, false);
    if (blob.is_discarded() || !blob.is_object()) return Refuse("the text is not a JSON object (was it cut short?)");
    auto format = blob.find("format");
    if (format == blob.end() || !format->is_string() || *format != kFormat)
        return Refuse("it has no \"format\": \"strata-save\"");
    auto version = blob.find("version");
    // A version written as 1.0 is a float to the parser and is refused here.
    if (version == blob.end() || !version->is_number_integer()) return Refuse("it has no whole \"version\"");
    if (*version != kVersion)
        return Refuse("it has version " + version->dump() + ", this build reads version " + std::to_string(kVersion));
    auto checksum = blob.find("checksum");
    auto prefs = blob.find("prefs");
    if (prefs == blob.end() || !prefs->is_object()) return Refuse("it has no \"prefs\" object");
    if (checksum == blob.end() || !checksum->is_string()) return Refuse("it has no \"checksum\"");
    // The sum is taken over the parsed member dumped again, not over the incoming characters. It
    // covers prefs alone, which is why format and version have checks of their own.
    if (*checksum != ChecksumOf(*prefs)) return Refuse("its checksum does not match (the text was changed or damaged)");

    PrefMap values;
    for (auto it = prefs->begin(); it != prefs->end(); ++it) {
        const std::string& key = it.key();
        const std::string name = SaveRules::Printable(key);
        if (key.empty()) return Refuse("it holds an empty key");
        const Json& entry = it.value();
        // Exactly one member also makes the begin() calls below valid, since an empty object has
        // no first entry.
        if (!entry.is_object() || entry.size() != 1)
            return Refuse("the value of " + name + " is not one {\"kind\": value} pair");
        const std::string& kind = entry.begin().key();
        const Json& value = entry.begin().value();
        PrefValue read;
        // Each signedness is compared in its own type because converting first could wrap:
        // 18446744073709551615 read as signed 64-bit would be -1 and pass. 2147483648 is refused,
        // -2147483648 is taken.
        if (kind == "int" && value.is_number_integer()) {
            // Unsigned or signed 64-bit on the way in; only 32 bits fit.
            if (value.is_number_unsigned()
                    ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)
                    : (value.get<std::int64_t>() < INT32_MIN || value.get<std::int64_t>() > INT32_MAX))
                return Refuse("the int under " + name + " does not fit in 32 bits");
            read = PrefValue::Int(static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else if (kind == "float" && value.is_number()) {
            // A whole number such as 3 is accepted as a float too. The range is tested on the
            // double because narrowing a value beyond float's range is undefined, and the negated
            // comparison also catches NaN.
            const double d = value.get<double>();
            if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
                return Refuse("the float under " + name + " is out of range");
            read = PrefValue::Float(static_cast<float>(d));
        } else if (kind == "string" && value.is_string()) {
            read = PrefValue::String(value.get<std::string>());
        } else if (kind == "bytes" && value.is_string()) {
            // Hex is only a way of writing: the result is an ordinary String value, so a text that
            // is not UTF-8 returns with the kind it had.
            auto bytes = FromHex(value.get<std::string>());
            if (!bytes) return Refuse("the bytes under " + name + " are not hex digits");
            read = PrefValue::String(std::move(*bytes));
        } else {
            return Refuse("the value of " + name + " is not an int, a float or a text");
        }
        // Problem starts with KindProblem, so leaving out the rules drops only the checks per key.
        std::optional<std::string> problem = rules ? rules->Problem(key, read) : SaveRules::KindProblem(read);
        if (problem) return Refuse("the value under " + name + " " + *problem);
        values[key] = std::move(read);
    }
    return {std::move(values), {}};
}

}  // namespace strata
