#pragma once
// Game time (runs with timeScale) and real time (does not), for the current engine.
namespace strata {

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    // Exact double forms, for code that compares long spans.
    static double timeAsDouble();
    static double realtimeAsDouble();
};

}  // namespace strata
