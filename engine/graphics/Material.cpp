/*
 * Keeps one process-wide table of materials by name and fills it from JSON. The table owns the
 * objects and lookups hand out raw pointers into it: adding further names leaves those pointers
 * valid, clearing the table ends them. Definitions go through the same lookup as game code, so
 * they change an existing material in place and holders of its pointer see the new values.
 */
#include "engine/graphics/Material.h"

#include "engine/reflect/Codec.h"

namespace strata {

namespace {
// Built on first use, so callers do not depend on the order in which globals of different files
// are initialised.
std::map<std::string, std::unique_ptr<Material>>& Table() {
    static std::map<std::string, std::unique_ptr<Material>> table;
    return table;
}
struct NoRefs final : RefResolver {
    GameObject* ResolveObject(const std::string&) const override { return nullptr; }
};
}  // namespace

Material* Materials::Get(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    if (it != table.end()) return it->second.get();
    return (table[name] = std::make_unique<Material>(name)).get();
}

Material* Materials::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.get();
}

// A bad entry does not stop the others, and a field that is absent keeps its present value. The
// material is created before its entry is checked: {"Wall": 5} reports "Wall: expected an object;
// " and still leaves a default Wall in the table.
std::string Materials::Define(const nlohmann::json& definitions) {
    if (!definitions.is_object()) return "material definitions must be a JSON object";
    std::string problems;
    NoRefs none;
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        Material* m = Get(it.key());
        const auto& d = it.value();
        if (!d.is_object()) {
            problems += it.key() + ": expected an object; ";
            continue;
        }
        auto note = [&](const std::string& field, const std::string& err) {
            if (!err.empty()) problems += it.key() + "." + field + ": " + err + "; ";
        };
        if (d.contains("color")) note("color", Codec<Color>::FromJson(d["color"], m->color, none));
        if (d.contains("emission")) note("emission", Codec<Color>::FromJson(d["emission"], m->emission, none));
        if (d.contains("mainTexture"))
            note("mainTexture", Codec<std::string>::FromJson(d["mainTexture"], m->mainTexture, none));
        if (d.contains("mainTextureOffset"))
            note("mainTextureOffset", Codec<Vector2>::FromJson(d["mainTextureOffset"], m->mainTextureOffset, none));
        if (d.contains("mainTextureScale"))
            note("mainTextureScale", Codec<Vector2>::FromJson(d["mainTextureScale"], m->mainTextureScale, none));
        if (d.contains("glossiness")) note("glossiness", Codec<float>::FromJson(d["glossiness"], m->glossiness, none));
    }
    return problems;
}

void Materials::Clear() { Table().clear(); }

const std::map<std::string, std::unique_ptr<Material>>& Materials::All() { return Table(); }

}  // namespace strata
