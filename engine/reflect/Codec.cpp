/*
 * Looks up object paths for references and reads colours from JSON. The resolver set last answers
 * lookups; while it is null, the current engine does, and with no engine a path finds nothing.
 * Only the pointer is kept, so a resolver must outlive its use.
 */
#include "engine/reflect/Codec.h"

#include "engine/core/Engine.h"

namespace strata {

namespace {
struct EngineResolver final : RefResolver {
    GameObject* ResolveObject(const std::string& path) const override {
        return Engine::HasCurrent() ? Engine::Current().ResolvePath(path) : nullptr;
    }
};
const RefResolver* g_resolver = nullptr;
}  // namespace

const RefResolver& GlobalResolver() {
    static EngineResolver engineResolver;
    return g_resolver ? *g_resolver : engineResolver;
}

void SetGlobalResolver(const RefResolver* resolver) { g_resolver = resolver; }

std::string Codec<Color>::FromJson(const Json& j, Color& out, const RefResolver&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return "expected #RRGGBB or #RRGGBBAA";
        if (s[0] != '#') return "expected #RRGGBB or #RRGGBBAA";
        auto hex = [&](std::size_t at, float& v) {
            unsigned value = 0;
            // The first digit ends up four bits higher: "80" gives 8 * 16 + 0 = 128, stored as 128
            // / 255, about 0.502.
            for (std::size_t i = at; i < at + 2; ++i) {
                char ch = s[i];
                value <<= 4;
                if (ch >= '0' && ch <= '9') value |= static_cast<unsigned>(ch - '0');
                else if (ch >= 'a' && ch <= 'f') value |= static_cast<unsigned>(ch - 'a' + 10);
                else if (ch >= 'A' && ch <= 'F') value |= static_cast<unsigned>(ch - 'A' + 10);
                else return false;
            }
            v = static_cast<float>(value) / 255.0f;
            return true;
        };
        // A local takes the channels, so a bad digit leaves out unchanged.
        Color c;
        if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b) || (s.size() == 9 && !hex(7, c.a)))
            return "bad hex digits in colour";
        out = c;
        return {};
    }
    // Alpha starts at 1, which makes a three-number colour opaque.
    float f[4] = {1, 1, 1, 1};
    auto err = detail::FloatsFromJson(j, f, 4, 3);
    if (err.empty()) out = {f[0], f[1], f[2], f[3]};
    return err;
}

}  // namespace strata
