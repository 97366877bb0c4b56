// The driver's path syntax: any text parses or is refused with a PathError, nothing else.
#include "FuzzText.h"

#include "automation/PathSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    std::string_view text = fuzz::Text(data, size);
    try {
        ParsedPath parsed = PathSyntax::Parse(text);
        (void)parsed;
    } catch (const PathError&) {}
    try {
        (void)PathSyntax::ParseSteps(text);
    } catch (const PathError&) {}
    (void)PathSyntax::LooseValue(text);
    return 0;
}
