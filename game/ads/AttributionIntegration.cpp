/*
 * Looks up the attribution handle by account key and forwards connect, opt-in and event calls to
 * it. Awake settles which copy is the singleton and reads the key; the later engine callbacks act
 * only for that copy. Connecting, opting in and sending each fetch the handle anew, and a null
 * handle ends the call quietly.
 */
#include "game/ads/AttributionIntegration.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/Preferences.h"
#include "services/ServiceConfig.h"
#include "services/ServiceHub.h"
#include "services/attribution/AttributionService.h"

namespace strata {

void AttributionIntegration::Awake() {
    if (_instance && _instance != this) {
        Destroy(gameObject);
        return;
    }
    _instance = this;
    DontDestroyOnLoad(gameObject);
    const ServiceConfig* config = ServiceHub::Current().config;
    // A run without a config has no attribution account.
    if (config) apiKey = config->attributionKey;
}

void AttributionIntegration::Start() {
    // A duplicate turned away in Awake never read the key, so it must not schedule a connect.
    if (_instance != this) return;
    Invoke([this] { ConnectAttribution(); }, kConnectDelaySeconds, "ConnectAttribution");
}

void AttributionIntegration::OnApplicationPause(bool paused) {
    // A return to the foreground connects at once, even if the delayed first connect is still
    // pending.
    if (_instance == this && !paused) ConnectAttribution();
}

void AttributionIntegration::OnDestroy() {
    // A duplicate being destroyed must leave the surviving copy's pointer alone.
    if (_instance == this) _instance = nullptr;
}

std::shared_ptr<AttributionHandle> AttributionIntegration::HandleForKey() const {
    AttributionService* service = ServiceHub::Current().attribution;
    return service ? service->HandleFor(apiKey) : nullptr;
}

void AttributionIntegration::ConnectAttribution() {
    instance = HandleForKey();
    // The opt-in has to precede Connect. GrantGdpr may replace the handle in the same field, so
    // the null check comes after it.
    if (Preferences::Instance().gdpr_accepted == 1) GrantGdpr();
    if (instance) instance->Connect();
}

void AttributionIntegration::GrantGdpr() {
    if (apiKey.empty()) return;
    instance = HandleForKey();
    if (instance) instance->OptIn();
}

void AttributionIntegration::SendEvent(const std::string& eventName, const std::string& value) {
    // The key stays empty when the run has no config.
    if (apiKey.empty()) {
        Debug::LogError("Attribution: the attribution key is missing; the event \"" + eventName + "\" cannot be sent");
        return;
    }
    instance = HandleForKey();
    if (!instance) return;
    if (value.empty()) instance->SendEvent(eventName);
    else instance->SendEvent(eventName, value);
}

void AttributionIntegration::Reflect() {
    Registrar<AttributionIntegration>("AttributionIntegration")
        // The key is an account setting: the driver sees only whether it is set.
        .Property<std::string>(
            "apiKey", [](const AttributionIntegration& a) { return std::string(a.apiKey.empty() ? "" : "set"); })
        .Property<bool>("instance", [](const AttributionIntegration& a) { return a.instance != nullptr; })
        .Operation("ConnectAttribution", &AttributionIntegration::ConnectAttribution)
        .Operation("GrantGdpr", &AttributionIntegration::GrantGdpr)
        .Operation("SendEvent", &AttributionIntegration::SendEvent);
}

}  // namespace strata
