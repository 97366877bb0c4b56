// The service settings file (--config): any text gives a usable configuration and log lines.
#include "FuzzText.h"

#include "services/ServiceConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    ServiceConfig config = ServiceConfig::FromText(std::string(fuzz::Text(data, size)), "fuzz.json");
    (void)config;
    return 0;
}
