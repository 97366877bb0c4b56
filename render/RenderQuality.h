#pragma once
// The three quality levels a device governor chooses between, and what each one costs.
#include <algorithm>

namespace strata {

struct RenderQuality {
    int level = 2;
    float particleScale = 1.0f;    // share of particles an emitter spawns
    float resolutionScale = 1.0f;  // of the 3D scene; the UI always draws at full resolution
    int msaaSamples = 4;
    int shadowMapSize = 2048;  // 0: no shadows

    static RenderQuality ForLevel(int level) {
        RenderQuality q;
        q.level = std::clamp(level, 0, 2);
        switch (q.level) {
            case 0:
                q.particleScale = 0.35f;
                q.resolutionScale = 0.6f;
                q.msaaSamples = 0;
                q.shadowMapSize = 0;
                break;
            case 1:
                q.particleScale = 0.65f;
                q.resolutionScale = 0.8f;
                q.msaaSamples = 2;
                q.shadowMapSize = 1024;
                break;
            default: break;
        }
        return q;
    }
};

}  // namespace strata
