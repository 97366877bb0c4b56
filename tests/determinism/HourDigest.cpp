#include "tests/determinism/HourDigest.h"

#include "apps/common/HeadlessDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <vector>

namespace strata {
namespace {

constexpr int kMiners = 40;

// FNV-1a: tiny, fixed by its definition, and the same on every platform.
std::uint64_t Fnv1a(std::uint64_t hash, const std::string& text) {
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Raw components rather than Euler angles: the text should say what is stored, with no maths
// of its own in between.
Json Floats(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(v);
    return out;
}

class StateWriter {
public:
    explicit StateWriter(HourDigest& digest) : _digest(digest) {}

    void Object(const GameObject& object, int depth) {
        if (object.IsDestroyed()) return;
        ++_digest.objects;
        const Transform& t = object.transform;
        Json line{{"name", object.name},
                  {"tag", object.tag},
                  {"layer", object.layer},
                  {"active", object.activeSelf()},
                  {"position", Floats({t.localPosition.x, t.localPosition.y, t.localPosition.z})},
                  {"rotation", Floats({t.localRotation.w, t.localRotation.x, t.localRotation.y, t.localRotation.z})},
                  {"scale", Floats({t.localScale.x, t.localScale.y, t.localScale.z})}};
        Line(depth, line.dump());
        for (const auto& component : object.components())
            if (!component->IsDestroyed()) Component(*component, depth + 1);
        for (const Transform* child : t.children()) Object(*child->gameObject(), depth + 1);
    }

private:
    void Component(const strata::Component& component, int depth) {
        ++_digest.components;
        const TypeInfo* type = TypeRegistry::Instance().Of(component);
        if (!type) {
            Line(depth, "(unregistered component)");
            return;
        }
        Line(depth, type->name + (component.enabled() ? "" : " (disabled)"));
        // Base types' fields first, as the driver lists them.
        std::vector<const TypeInfo*> chain;
        for (const TypeInfo* t = type; t; t = t->Base()) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (const FieldInfo& field : (*it)->fields) {
                std::string value;
                try {
                    value = field.get(component).dump();
                } catch (const std::exception& e) {
                    value = std::string("(unreadable: ") + e.what() + ")";
                }
                Line(depth + 1, field.name + " = " + value);
            }
    }

    void Line(int depth, const std::string& text) {
        _digest.state.append(static_cast<std::size_t>(depth) * 2, ' ');
        _digest.state += text;
        _digest.state += '\n';
    }

    HourDigest& _digest;
};

}  // namespace

std::string HourDigest::HashText() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

HourDigest PlayDeterminismHour(const ContentSource& content, ServiceThreads threads, int placementSlice) {
    HourDigest digest;
    HeadlessDeviceOptions options;
    options.content = &content;
    options.serviceThreads = threads;
    options.placementSlice = placementSlice;
    HeadlessDevice app(std::move(options));
    AutomationDriver& driver = app.driver();
    const auto send = [&](const Json& command) {
        Json answer = driver.Handle(command);
        if (!answer.value("ok", false) && digest.error.empty())
            digest.error = command.dump() + " answered " + answer.dump();
        return answer;
    };

    // The session: the mine of the whole-run programs, half an hour of play, the phone put away
    // for ten minutes (the pause saves, the return pays for the time away), and another half hour.
    app.PrepareMine(kMiners);
    send({{"cmd", "run"}, {"seconds", 1800.0}});
    send({{"cmd", "app"}, {"event", "pause"}});
    send({{"cmd", "clock"}, {"advance", 600.0}});
    send({{"cmd", "app"}, {"event", "resume"}});
    send({{"cmd", "run"}, {"seconds", 1800.0}});

    if (Engine* engine = app.host().engine()) {
        StateWriter writer(digest);
        for (const Scene* scene : engine->loadedScenes()) {
            digest.state += "scene " + scene->name + "\n";
            for (const GameObject* root : scene->GetRootGameObjects()) writer.Object(*root, 1);
        }
    } else if (digest.error.empty()) {
        digest.error = "the game was not running at the end of the hour";
    }

    send({{"cmd", "quit"}});
    const Json keys = send({{"cmd", "prefs"}, {"persisted", true}}).value("keys", Json::object());
    // The keys come as a JSON object, whose iteration is in key order on every platform.
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        digest.keys += it.key() + " = " + it.value().dump() + "\n";
        ++digest.savedKeys;
    }

    digest.hash = Fnv1a(Fnv1a(0xcbf29ce484222325ull, digest.state), digest.keys);
    return digest;
}

}  // namespace strata
