#pragma once
// A chute: where a dropping stone starts and where it stops (world positions).
#include "engine/reflect/Codec.h"

namespace strata {

struct Paths {
    Vector3 startPoint{0, 0, 0};
    Vector3 endPoint{0, 0, 0};
};

// Written as {"startPoint": [x, y, z], "endPoint": [x, y, z]}.
template <>
struct Codec<Paths> {
    static Json ToJson(const Paths& p) {
        return Json{{"startPoint", Codec<Vector3>::ToJson(p.startPoint)},
                    {"endPoint", Codec<Vector3>::ToJson(p.endPoint)}};
    }
    static std::string FromJson(const Json& j, Paths& out, const RefResolver& r) {
        if (!j.is_object()) return "expected {\"startPoint\": [x, y, z], \"endPoint\": [x, y, z]}";
        Paths value;
        for (auto [key, member] :
             {std::pair{"startPoint", &Paths::startPoint}, std::pair{"endPoint", &Paths::endPoint}}) {
            if (!j.contains(key)) return std::string("missing ") + key;
            auto err = Codec<Vector3>::FromJson(j[key], value.*member, r);
            if (!err.empty()) return std::string(key) + ": " + err;
        }
        out = value;
        return {};
    }
};

}  // namespace strata
