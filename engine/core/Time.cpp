/*
 * Passes time queries and changes of the time scale on to the current engine and keeps no state of
 * its own.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace strata {

// Narrowing to float loses detail as the value grows: past 131072 seconds, neighbouring values lie
// 1/64 second apart. timeAsDouble() avoids this.
float Time::time() { return static_cast<float>(Engine::Current().time()); }
float Time::deltaTime() { return static_cast<float>(Engine::Current().deltaTime()); }
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Current().unscaledDeltaTime()); }
// Reads the same clock as realtimeSinceStartup(), so the two are interchangeable.
float Time::unscaledTime() { return static_cast<float>(Engine::Current().realtimeSinceStartup()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().realtimeSinceStartup()); }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Current().fixedDeltaTime()); }
float Time::fixedTime() { return static_cast<float>(Engine::Current().fixedTime()); }
float Time::timeScale() { return static_cast<float>(Engine::Current().timeScale()); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long long Time::frameCount() { return Engine::Current().frameCount(); }
double Time::timeAsDouble() { return Engine::Current().time(); }
double Time::realtimeAsDouble() { return Engine::Current().realtimeSinceStartup(); }

}  // namespace strata
