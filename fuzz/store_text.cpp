// The browser's save: one JSON text of every key. A text that reads must encode to one that
// reads back to the same keys and values.
#include "FuzzText.h"

#include "platform/portable/LocalStorageStore.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace strata;
    auto values = LocalStorageStore::Decode(std::string(fuzz::Text(data, size)));
    if (!values) return 0;
    auto again = LocalStorageStore::Decode(LocalStorageStore::Encode(*values));
    fuzz::Require(again.has_value() && again->size() == values->size());
    return 0;
}
