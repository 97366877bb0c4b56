// Scene and prefab files with every game type registered: a file that is not what it should be
// is logged and skipped, whatever it holds, and the engine runs a frame and closes after it.
#include "FuzzText.h"

#include "engine/core/Engine.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    static bool registered = (RegisterAllTypes(), true);
    (void)registered;
    std::string text(fuzz::Text(data, size));
    MemoryContentSource content;
    content.files["scenes/Fuzz.json"] = text;
    content.files["prefabs/Fuzz.json"] = text;
    Engine engine(EngineOptions{&content});
    engine.MakeCurrent();
    engine.LoadScene("Fuzz");
    engine.Frame(0.0);
    engine.Instantiate("Fuzz");
    nlohmann::json definition = fuzz::Json(data, size);
    if (!definition.is_discarded()) {
        std::string error;
        engine.InstantiateDefinition(definition, nullptr, &error);
    }
    engine.Frame(1.0 / 30.0);
    engine.CloseAllScenes();
    return 0;
}
