/*
 * Turns one world's parsed JSON into a WorldDescription, or into a list of faults that say where
 * they were found. Parse opens a Section per JSON object and hands it to the Read functions, which
 * copy values into the struct and leave its defaults where a key is absent. The sections share the
 * caller's error list, so reading goes on after a fault and a designer sees several at once. A
 * closing Section reports the keys nobody asked for, so a new setting has to be read through it.
 * Rules that span sections are checked last.
 */
#include "tools/worldgen/WorldDescription.h"

#include <set>

namespace strata::worldgen {

namespace {

using nlohmann::json;

// Reads one JSON object of the description, noting every fault with its place, and that no key
// was left unread (a misspelt key would otherwise be silently ignored).
class Section {
public:
    // Keeps references to the value and the error list, so both must outlive the section. A value
    // that is no object gets this one fault; Has then answers false for every key, and the readers
    // that follow run on without touching it.
    Section(const json& value, std::string where, std::vector<std::string>& errors)
        : _value(value), _where(std::move(where)), _errors(errors) {
        if (!_value.is_object()) Fault(_where + ": expected an object");
    }
    // Runs at the end of the scope, after the readers have filled _read. The early return matters:
    // key() on an iterator over an array would throw, and the constructor has already reported
    // that value.
    ~Section() {
        if (!_value.is_object()) return;
        for (auto it = _value.begin(); it != _value.end(); ++it)
            if (!_read.count(it.key())) Fault(_where + ": unknown key '" + it.key() + "'");
    }

    bool Has(const std::string& key) const { return _value.is_object() && _value.contains(key); }
    const json* Get(const std::string& key) {
        _read.insert(key);
        if (!Has(key)) return nullptr;
        return &_value.at(key);
    }
    std::string Where(const std::string& key) const { return _where + "." + key; }

    // Limits are inclusive. An absent key or a fault leaves `out` as it was, which is how the
    // defaults in the structs survive. A layer spacing of 25 gives "world.layers.spacing:
    // 25.000000 is outside [2, 20]".
    void Number(const std::string& key, double& out, double min, double max) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_number()) return Fault(Where(key) + ": expected a number");
        double d = v->get<double>();
        if (d < min || d > max) return Fault(Where(key) + ": " + std::to_string(d) + " is outside " + Range(min, max));
        out = d;
    }
    // An empty optional means the key was not given, so presence is tested before the other
    // overload runs; Mark stands in for the Get that is skipped. After a fault the optional holds
    // 0, but Parse returns nothing in that case.
    void Number(const std::string& key, std::optional<double>& out, double min, double max) {
        if (!Has(key)) return Mark(key);
        double d = 0;
        Number(key, d, min, max);
        out = d;
    }
    void Integer(const std::string& key, int& out, int min, int max) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_number_integer()) return Fault(Where(key) + ": expected a whole number");
        // Read as 64 bits and narrowed only after the range check: 3000000000 is reported as
        // outside the range instead of wrapping into an int.
        long long d = v->get<long long>();
        if (d < min || d > max) return Fault(Where(key) + ": " + std::to_string(d) + " is outside " + Range(min, max));
        out = static_cast<int>(d);
    }
    void Bool(const std::string& key, bool& out) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_boolean()) return Fault(Where(key) + ": expected true or false");
        out = v->get<bool>();
    }
    void Text(const std::string& key, std::string& out) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_string()) return Fault(Where(key) + ": expected a text");
        out = v->get<std::string>();
    }
    void Colour(const std::string& key, Rgb& out, bool required = true) {
        const json* v = Get(key);
        if (!v) {
            if (required) Fault(Where(key) + ": missing");
            return;
        }
        if (!ColourValue(*v, Where(key), out)) return;
    }
    bool ColourValue(const json& v, const std::string& where, Rgb& out) {
        auto c = v.is_string() ? ColorMath::FromHex(v.get<std::string>()) : std::nullopt;
        if (!c) {
            Fault(where + ": expected a colour \"#RRGGBB\"");
            return false;
        }
        out = *c;
        return true;
    }
    // An empty array passes and has the same effect as leaving the key out. The number of weights
    // is not checked here, because the stone models may not have been read yet; Parse compares the
    // two at the end.
    void Weights(const std::string& key, std::vector<double>& out) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_array()) return Fault(Where(key) + ": expected an array of weights");
        out.clear();
        for (const auto& w : *v) {
            if (!w.is_number() || w.get<double>() < 0) return Fault(Where(key) + ": weights are numbers of 0 or more");
            out.push_back(w.get<double>());
        }
    }
    void Mark(const std::string& key) { _read.insert(key); }
    void Fault(const std::string& text) { _errors.push_back(text); }
    std::vector<std::string>& errors() { return _errors; }

private:
    static std::string Range(double min, double max) {
        auto f = [](double x) {
            // to_string gives six decimals: 0.600000 becomes 0.6, and 20.000000 becomes "20." and
            // then 20. The point stops the stripping, so the zero of 20 itself stays.
            std::string s = std::to_string(x);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.') s.pop_back();
            return s;
        };
        return "[" + f(min) + ", " + f(max) + "]";
    }
    const json& _value;
    std::string _where;
    std::vector<std::string>& _errors;
    std::set<std::string> _read;
};

void ReadPalette(Section& s, PaletteDesc& p) {
    s.Colour("layerTop", p.layerTop);
    s.Colour("layerBottom", p.layerBottom);
    s.Colour("ground", p.ground);
    s.Colour("wood", p.wood);
    s.Colour("roof", p.roof);
    s.Colour("metal", p.metal);
    s.Colour("lamp", p.lamp);
    s.Colour("gem", p.gem);
    s.Colour("golden", p.golden);
    s.Colour("cartStone", p.cartStone);
    if (const json* m = s.Get("miners")) {
        if (!m->is_array() || m->empty()) s.Fault(s.Where("miners") + ": expected a list of colours");
        else
            for (std::size_t i = 0; i < m->size(); ++i) {
                Rgb c;
                if (s.ColourValue((*m)[i], s.Where("miners") + "[" + std::to_string(i) + "]", c)) p.miners.push_back(c);
            }
    } else {
        s.Fault(s.Where("miners") + ": missing");
    }
}

void ReadLayers(Section& s, WorldDescription& d) {
    s.Number("top", d.layerTop, 1, 50);
    s.Number("spacing", d.layerSpacing, 2, 20);
    s.Number("pointSpacing", d.pointSpacing, 0.6, 5);
    s.Number("pitch", d.pitch, 1.5, 10);
    s.Number("tunnelWidth", d.tunnelWidth, 0.8, 4);
    s.Number("crystals", d.crystals, 0, 1);
    const json* list = s.Get("list");
    // A missing list, another type and an empty list all stop here, so a description that passes
    // has at least one layer. CustomMaterials in the world writer relies on that.
    if (!list || !list->is_array() || list->empty()) return s.Fault(s.Where("list") + ": expected a list of layers");
    for (std::size_t i = 0; i < list->size(); ++i) {
        Section l((*list)[i], s.Where("list") + "[" + std::to_string(i) + "]", s.errors());
        LayerDesc layer;
        l.Number("direction", layer.direction, -360, 360);
        l.Integer("points", layer.points, 3, 400);
        l.Integer("curl", layer.curl, -1, 1);
        // The range -1 to 1 lets 0 through, so it needs its own check. After a value such as 2 the
        // default 1 is still in place and only the range fault is reported.
        if (layer.curl == 0) l.Fault(l.Where("curl") + ": 1 or -1");
        l.Number("depth", layer.depth, 1, 500);
        l.Integer("stones", layer.stones, 0, 400);
        l.Weights("mix", layer.mix);
        // Added even after a fault, which keeps the positions in d.layers equal to those in the
        // JSON list for the checks at the end of Parse.
        d.layers.push_back(layer);
    }
}

void ReadStoneModels(Section& s, WorldDescription& d) {
    const json* list = s.Get("models");
    if (!list || !list->is_array() || list->empty())
        return s.Fault(s.Where("models") + ": expected a list of prefab names");
    for (const auto& m : *list) {
        if (!m.is_string() || m.get<std::string>().empty())
            return s.Fault(s.Where("models") + ": expected prefab names");
        d.stoneModels.push_back(m.get<std::string>());
    }
    s.Weights("mix", d.stoneMix);
}

// Works with the parent's section, because a Section of its own would demand an object and this
// value is a list. The upper limits are only coarse: Parse compares layer and point with the
// layers actually described.
void ReadOuterStones(Section& s, const json& list, WorldDescription& d) {
    if (!list.is_array()) return s.Fault(s.Where("outerStones") + ": expected a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Section o(list[i], s.Where("outerStones") + "[" + std::to_string(i) + "]", s.errors());
        OuterStoneDesc stone;
        o.Integer("layer", stone.layer, 0, 1000);
        o.Integer("point", stone.point, 0, 10000);
        o.Bool("gem", stone.gem);
        o.Integer("gems", stone.gems, 1, 1000);
        d.outerStones.push_back(stone);
    }
}

// `t` arrives holding the base tuning, so a key left out keeps the base number. Fields without a
// line here, such as divisor or minersPerLayer, cannot be set by a description: their names would
// be reported as unknown keys.
void ReadTuning(Section& s, PacingTuning& t) {
    s.Number("tripEarning", t.tripEarning, 1, 1e12);
    s.Number("earningStep", t.earningStep, 0, 1e12);
    s.Number("startPrice", t.startPrice, 1, 1e12);
    s.Number("profitSeconds", t.profitSeconds, 1, 1e6);
    s.Number("speedSeconds", t.speedSeconds, 1, 1e6);
    s.Number("hiringSeconds", t.hiringSeconds, 1, 1e6);
    s.Number("speed", t.speed, 0.1, 100);
    s.Number("speedMax", t.speedMax, 0.1, 100);
    s.Number("levelUpSeconds", t.levelUpSeconds, 1, 1e6);
    s.Number("levelUpPercent", t.levelUpPercent, 0, 1000);
    s.Number("sideBuyRatio", t.sideBuyRatio, 0, 10);
    s.Integer("startMiners", t.startMiners, 1, 1000);
    s.Number("maxHours", t.maxHours, 0.1, 1000);
}

void ReadTargets(Section& s, PacingTargets& t) {
    s.Number("firstTripSeconds", t.firstTripSeconds, 1, 3600);
    // Sets both ends or neither, so a fault cannot leave a new lower end beside an old upper one.
    // Equal ends are allowed.
    auto pair = [&](const char* key, double& lo, double& hi) {
        const json* v = s.Get(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            (*v)[0].get<double>() > (*v)[1].get<double>())
            return s.Fault(s.Where(key) + ": expected [lowest, highest]");
        lo = (*v)[0].get<double>();
        hi = (*v)[1].get<double>();
    };
    pair("layerMinutes", t.layerMinutesMin, t.layerMinutesMax);
    pair("worldHours", t.worldHoursMin, t.worldHoursMax);
}

}  // namespace

std::optional<WorldDescription> WorldDescription::Parse(const json& text, std::vector<std::string>& errors,
                                                        const PacingTuning& base) {
    // The list may already hold faults from earlier calls; only those added from here on decide
    // the result.
    std::size_t before = errors.size();
    WorldDescription d;
    d.tuning = base;
    {
        // The braces around this section make its destructor run before the checks below and
        // before the final count, so unknown keys at the top level also turn the description down.
        Section s(text, "world", errors);
        s.Integer("index", d.index, 0, 99);
        s.Text("worldName", d.worldName);
        if (d.worldName.empty()) s.Fault("world.worldName: missing");
        if (const json* seed = s.Get("seed")) {
            // The library stores a whole number without a sign as unsigned, so -1 and 1.5 fail
            // here while the full 64-bit range is accepted, more than Integer could hold.
            if (seed->is_number_unsigned()) d.seed = seed->get<std::uint64_t>();
            else s.Fault("world.seed: expected a whole number of 0 or more");
        }
        s.Integer("maxCharacters", d.maxCharacters, 1, 1000);
        s.Number("surfaceY", d.surfaceY, -1000, 1000);
        if (const json* sky = s.Get("sky")) {
            Section k(*sky, "world.sky", errors);
            k.Colour("top", d.skyTop);
            k.Colour("horizon", d.skyHorizon);
        } else {
            s.Fault("world.sky: missing");
        }
        if (const json* p = s.Get("palette")) {
            Section ps(*p, "world.palette", errors);
            ReadPalette(ps, d.palette);
        } else {
            s.Fault("world.palette: missing");
        }
        if (const json* l = s.Get("layers")) {
            Section ls(*l, "world.layers", errors);
            ReadLayers(ls, d);
        } else {
            s.Fault("world.layers: missing");
        }
        if (const json* m = s.Get("stones")) {
            Section ms(*m, "world.stones", errors);
            ReadStoneModels(ms, d);
        } else {
            s.Fault("world.stones: missing");
        }
        if (const json* o = s.Get("outerStones")) ReadOuterStones(s, *o, d);
        if (const json* c = s.Get("camera")) {
            Section cs(*c, "world.camera", errors);
            cs.Number("minFov", d.cameraMinFov, 5, 170);
            cs.Number("maxFov", d.cameraMaxFov, 5, 170);
            cs.Number("top", d.cameraTop, -1000, 1000);
            cs.Number("bottom", d.cameraBottom, -1000, 1000);
            // Compared after both reads, so the defaults take part: minFov 70 alone is a fault, as
            // maxFov is still 60.
            if (d.cameraMinFov > d.cameraMaxFov) cs.Fault("world.camera: minFov is above maxFov");
        }
        if (const json* v = s.Get("vip")) {
            Section vs(*v, "world.vip", errors);
            vs.Number("scale", d.vipScale, 0.05, 10);
            vs.Number("radius", d.vipRadius, 1, 50);
            vs.Integer("points", d.vipPoints, 3, 64);
        }
        if (const json* t = s.Get("targets")) {
            Section ts(*t, "world.targets", errors);
            ReadTargets(ts, d.targets);
        }
        if (const json* t = s.Get("tuning")) {
            Section ts(*t, "world.tuning", errors);
            ReadTuning(ts, d.tuning);
        }
    }
    // Checks across sections, once each part has been read.
    for (std::size_t i = 0; i < d.layers.size(); ++i) {
        const auto& l = d.layers[i];
        if (!l.mix.empty() && l.mix.size() != d.stoneModels.size())
            errors.push_back("world.layers.list[" + std::to_string(i) + "].mix: one weight per stone model");
    }
    if (!d.stoneMix.empty() && d.stoneMix.size() != d.stoneModels.size())
        errors.push_back("world.stones.mix: one weight per stone model");
    for (std::size_t i = 0; i < d.outerStones.size(); ++i) {
        const auto& o = d.outerStones[i];
        std::string where = "world.outerStones[" + std::to_string(i) + "]";
        if (o.layer >= static_cast<int>(d.layers.size())) {
            errors.push_back(where + ".layer: there is no layer " + std::to_string(o.layer));
            // The route check below indexes d.layers with this number, so it must be skipped.
            continue;
        }
        // A layer with 16 points has a route of 31, numbered 0 to 30. The last one is excluded, so
        // an outer stone may stand at 0 to 29.
        int route = 2 * d.layers[o.layer].points - 1;
        if (o.point >= route - 1)
            errors.push_back(where + ".point: the route of layer " + std::to_string(o.layer) + " has points 0 to " +
                             std::to_string(route - 2) + " before its end");
    }
    if (d.palette.miners.empty() && errors.size() == before) errors.push_back("world.palette.miners: missing");
    if (errors.size() != before) return std::nullopt;
    return d;
}

}  // namespace strata::worldgen
