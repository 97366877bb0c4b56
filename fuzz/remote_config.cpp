// Remote configuration as the driver scripts it and as the game reads its values: each value's
// text through the culture's number readers, and every JSON value's remote form.
#include "FuzzText.h"

#include "engine/text/Culture.h"
#include "services/remoteconfig/RemoteConfigScript.h"
#include "services/remoteconfig/RemoteConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    nlohmann::json j = fuzz::Json(data, size);
    if (j.is_discarded()) {
        std::string_view text = fuzz::Text(data, size);
        (void)Culture::ParseInt(text);
        (void)Culture::ParseDouble(text);
        (void)Culture::ParseFloat(text);
        return 0;
    }
    std::string error;
    if (auto script = RemoteConfigScript::FromJson(j, &error)) {
        for (const auto& [key, value] : script->values) {
            (void)Culture::ParseInt(value);
            (void)Culture::ParseDouble(value);
            (void)Culture::ParseFloat(value);
        }
    }
    if (auto value = RemoteValueFromJson(j)) (void)RemoteValueText(*value);
    return 0;
}
