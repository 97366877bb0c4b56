/*
 * Moves its object along a path's points, either continuously in Update or one hop per call of
 * Move. Both share index, turn through TurnToward and do nothing when PointCount is zero.
 */
#include "game/mine/DemoScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/economy/GameManager.h"
#include "game/mine/LayerPath.h"

namespace strata {

int DemoScript::PointCount() const {
    // A path that is no longer live counts as an empty route, so its points are not touched.
    return Engine::Current().IsLive(path) ? static_cast<int>(path->pathPoints.size()) : 0;
}

void DemoScript::TurnToward(Vector3 point) {
    const GameManager* gm = GameManager::Instance;
    // A factor of zero or less falls back to 1, which keeps the division below valid; a factor of
    // 2 halves the turn to 0.025 s.
    const float boost = gm && gm->boostFactor > 0.0f ? gm->boostFactor : 1.0f;
    // An unfinished turn is stopped first, so two tweens do not pull at the same rotation.
    if (_turn && _turn->IsActive()) _turn->Kill();
    _turn = Tweens::LookAt(transform, point + Vector3(0.001f), kTurnSeconds / boost);
    _turn->SetEase(Ease::Linear);
}

void DemoScript::Update() {
    const int count = PointCount();
    if (count == 0) return;
    // The route may have become shorter since the last frame, so a stale index restarts it.
    if (index < 0 || index >= count) index = 0;
    const Vector3 target = path->pathPoints[static_cast<std::size_t>(index)];
    const float speed = GameManager::Instance ? GameManager::Instance->currentSpeed : 0.0f;
    transform->SetPosition(math::MoveTowards(transform->position(), target, speed * Time::deltaTime()));
    if (math::Distance(transform->position(), target) >= kReachedWithin) return;
    if (index + 1 < count) {
        ++index;
        TurnToward(path->pathPoints[static_cast<std::size_t>(index)]);
    } else {
        index = 0;  // back to the start without turning
    }
}

void DemoScript::Move() {
    const int count = PointCount();
    if (count == 0) return;
    if (index < 0 || index >= count) index = 0;
    TweenPtr hop = Tweens::Move(transform, path->pathPoints[static_cast<std::size_t>(index)], kMoveSeconds);
    hop->SetEase(Ease::Linear).OnComplete([this] {
        // Counted again, because the path may have changed or gone during the hop.
        const int n = PointCount();
        if (n == 0) return;
        // With four points, index 3 wraps to 0, and here the walker does turn toward the start.
        index = (index + 1) % n;
        TurnToward(path->pathPoints[static_cast<std::size_t>(index)]);
    });
}

void DemoScript::Reflect() {
    Registrar<DemoScript>("DemoScript")
        .Field("path", &DemoScript::path)
        .Field("index", &DemoScript::index)
        .Operation("Move", &DemoScript::Move);
}

}  // namespace strata
