#pragma once
// Registers the components that serve the device: launch counter, day counter, low memory.
namespace strata {
void RegisterDeviceTypes();
}
