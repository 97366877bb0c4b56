/*
 * Turns the text of a driver path into a root and a list of steps, without asking a running engine
 * whether the named types, objects or fields exist. Parse reads the root first and hands the rest
 * to StepsFrom, which also reads the field part of a filter. Element keys and filter values go
 * through LooseValue. Text that breaks the syntax ends in a PathError; helpers that see only a
 * piece of the path take an offset, so that reported positions count from the start of the whole
 * text.
 */
#include "automation/PathSyntax.h"

#include <cctype>
#include <charconv>

namespace strata {

namespace {

// The cast matters: std::isalpha and its relatives are undefined for a negative char, which a byte
// of UTF-8 text can be.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Names after '.' may hold more than identifier characters (map keys such as "World-0"), but
// never what starts another step or belongs to the syntax.
bool IsStepBreak(char c) {
    return c == '.' || c == '[' || c == ']' || c == ':' || c == '{' || c == '}' || c == '"' ||
           std::isspace(static_cast<unsigned char>(c));
}

// The result is a view into the same characters, which Parse relies on when it subtracts data()
// pointers to find where a trimmed field began.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string At(std::size_t position) { return " at position " + std::to_string(position); }

// The index of the bracket that closes the one at `open`, skipping quoted texts and nested pairs.
std::size_t Closing(std::string_view text, std::size_t open, std::size_t offset) {
    const char first = text[open];
    const char last = first == '[' ? ']' : '}';
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // quoted text.
            if (c == '\\') ++i;
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        else if (c == '[' || c == '{') ++depth;
        else if (c == ']' || c == '}') {
            // Both bracket kinds share one depth, and the closer is compared only once the depth
            // is back at 0: `[a}` gets there with the wrong one and is refused.
            if (--depth == 0) {
                if (c != last) break;
                return i;
            }
        }
    }
    throw PathError::Invalid(std::string("'") + first + "'" + At(offset + open) + " is not closed by '" + last + "'");
}

// The whole text must be the number: "12" and "-1" are read, while "12a", "1.5", "+1", empty text
// and values too large for long long give nothing.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Each pass reads one step and moves `i` past it. With `bareStart`, `a[1]:B.c` gives Field a,
// Element 1, Component B and Field c; without it the leading `a` is refused. Empty text gives no
// steps.
std::vector<PathStep> StepsFrom(std::string_view text, std::size_t offset, bool bareStart) {
    std::vector<PathStep> steps;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '.' || (i == 0 && bareStart && IsNameStart(c))) {
            std::size_t start = c == '.' ? i + 1 : i;
            std::size_t end = start;
            while (end < text.size() && !IsStepBreak(text[end])) ++end;
            if (end == start) throw PathError::Invalid("a '.' needs a name after it" + At(offset + i));
            steps.push_back({PathStep::Kind::Field, std::string(text.substr(start, end - start)), std::nullopt});
            i = end;
        } else if (c == '[') {
            std::size_t close = Closing(text, i, offset);
            std::string_view inside = Trim(text.substr(i + 1, close - i - 1));
            if (inside.empty()) throw PathError::Invalid("'[]' needs an index or a key" + At(offset + i));
            // The index comes from the raw text and the name from the JSON value: `[1]` has index
            // 1 and name "1", while `["1"]` has the same name but no index. A key that is not a
            // string is named by its JSON text.
            PathStep step{PathStep::Kind::Element, {}, WholeNumber(inside)};
            nlohmann::json key = PathSyntax::LooseValue(inside);
            step.name = key.is_string() ? key.get<std::string>() : key.dump();
            steps.push_back(std::move(step));
            i = close + 1;
        } else if (c == ':') {
            std::size_t end = i + 1;
            while (end < text.size() && IsNameChar(text[end])) ++end;
            std::string_view name = text.substr(i + 1, end - i - 1);
            if (!PathSyntax::IsIdentifier(name))
                throw PathError::Invalid("':' needs a type name after it" + At(offset + i));
            steps.push_back({PathStep::Kind::Component, std::string(name), std::nullopt});
            i = end;
        } else {
            throw PathError::Invalid(std::string("unexpected '") + c + "'" + At(offset + i));
        }
    }
    return steps;
}

// The first ':' outside brackets: where an object path ends and its component type begins.
std::optional<std::size_t> TypeColon(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // In `/S/A[x:y]:T` the colon inside the brackets is passed over and the last one is found.
        // A stray ']' leaves the depth at 0, so it cannot hide a later ':'.
        if (c == '[') ++depth;
        else if (c == ']' && depth > 0) --depth;
        else if (c == ':' && depth == 0) return i;
    }
    return std::nullopt;
}

// Both a scene name and something after the second '/' are needed: `/Main/Shop` passes, while
// `/Main`, `/Main/` and `//Shop` are refused.
void CheckObjectPath(std::string_view objectPath) {
    std::size_t second = objectPath.find('/', 1);
    if (objectPath.size() < 2 || second == std::string_view::npos || second == 1 || second + 1 >= objectPath.size())
        throw PathError::Invalid("an object path is written /Scene/Object (got '" + std::string(objectPath) + "')");
}

}  // namespace

bool PathSyntax::IsIdentifier(std::string_view text) {
    if (text.empty() || !IsNameStart(text.front())) return false;
    for (char c : text)
        if (!IsNameChar(c)) return false;
    return true;
}

nlohmann::json PathSyntax::LooseValue(std::string_view text) {
    text = Trim(text);
    // The final `false` turns parse exceptions off, so text that is not JSON comes back as a
    // discarded value and is kept as a string. `5` becomes a number, `"5"` and `FreeGems` become
    // strings.
    auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::string(text);
    return parsed;
}

std::vector<PathStep> PathSyntax::ParseSteps(std::string_view text) { return StepsFrom(text, 0, true); }

ParsedPath PathSyntax::Parse(std::string_view text) {
    if (text.empty()) throw PathError::Invalid("the path is empty");
    ParsedPath out;
    if (text.front() == '/') {
        out.root.kind = PathRoot::Kind::Object;
        if (auto colon = TypeColon(text)) {
            out.root.objectPath = std::string(text.substr(0, *colon));
            CheckObjectPath(out.root.objectPath);
            // The text handed on still starts with the ':', so `/Main/Shop:Panel.title` gives the
            // object path `/Main/Shop` and the steps Component Panel, Field title.
            out.steps = StepsFrom(text.substr(*colon), *colon, false);
        } else {
            out.root.objectPath = std::string(text);
            CheckObjectPath(out.root.objectPath);
            out.root.objectSplitPending = true;
        }
        return out;
    }
    if (!IsNameStart(text.front())) throw PathError::Invalid("a path starts with a type name or with /Scene/Object");
    std::size_t end = 0;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    std::string name(text.substr(0, end));
    if (name == "Preferences") out.root.kind = PathRoot::Kind::Preferences;
    else if (name == "Time") out.root.kind = PathRoot::Kind::Time;
    else if (name == "Screen") out.root.kind = PathRoot::Kind::Screen;
    else out.root.kind = PathRoot::Kind::Type;
    out.root.typeName = name;

    // Only a Type root takes an index or a filter here. After `Preferences` a '[' is left to
    // StepsFrom and becomes an Element step.
    if (out.root.kind == PathRoot::Kind::Type && end < text.size() && text[end] == '[') {
        std::size_t close = Closing(text, end, 0);
        auto index = WholeNumber(Trim(text.substr(end + 1, close - end - 1)));
        if (!index || *index < 0) throw PathError::Invalid(name + "[i] needs a whole number from 0" + At(end));
        out.root.index = index;
        end = close + 1;
    } else if (out.root.kind == PathRoot::Kind::Type && end < text.size() && text[end] == '{') {
        std::size_t close = Closing(text, end, 0);
        std::string_view inside = text.substr(end + 1, close - end - 1);
        // The first '=' splits the filter, so the value may hold more of them: `{a=b=c}` has the
        // field a and the value "b=c".
        std::size_t equals = inside.find('=');
        if (equals == std::string_view::npos) throw PathError::Invalid(name + "{field=value} needs an '='" + At(end));
        std::string_view field = Trim(inside.substr(0, equals));
        if (field.empty()) throw PathError::Invalid(name + "{field=value} needs a field" + At(end));
        out.root.hasFilter = true;
        // The pointer difference counts the blanks trimmed before the field. In `Reward{ kind=3}`
        // the '{' is at 6 and the field 1 into the inside, so its offset is 6 + 1 + 1 = 8.
        out.root.filterSteps = StepsFrom(field, end + 1 + static_cast<std::size_t>(field.data() - inside.data()), true);
        out.root.filterValue = LooseValue(inside.substr(equals + 1));
        end = close + 1;
    }
    out.steps = StepsFrom(text.substr(end), end, false);
    return out;
}

}  // namespace strata
