#pragma once
// The page's window.localStorage as the save's storage.
#include "platform/portable/LocalStorageStore.h"

namespace strata {

class BrowserLocalStorage final : public BlobStorage {
public:
    std::optional<std::string> Read(const std::string& key) const override;
    bool Write(const std::string& key, const std::string& text) override;
};

}  // namespace strata
