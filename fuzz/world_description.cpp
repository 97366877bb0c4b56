// A world's description for the generator: faults are listed with their place, never thrown.
#include "FuzzText.h"

#include "tools/worldgen/WorldDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    nlohmann::json j = fuzz::Json(data, size);
    if (j.is_discarded()) return 0;
    std::vector<std::string> errors;
    auto description = worldgen::WorldDescription::Parse(j, errors);
    fuzz::Require(description.has_value() == errors.empty());
    return 0;
}
