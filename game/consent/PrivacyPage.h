#pragma once
// The publisher's privacy-policy page, whose address is a setting of the run's config, opened in
// the device's browser.
namespace strata {

class PrivacyPage {
public:
    // False when there is no device to open it on or the page could not be opened.
    static bool Open();
};

}  // namespace strata
