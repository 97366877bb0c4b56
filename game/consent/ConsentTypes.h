#pragma once
// Registers the consent dialogs and the publisher's consent path.
namespace strata {
void RegisterConsentTypes();
}
