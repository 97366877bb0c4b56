// The physics step under the load of a full mine: 40 miners whose axe triggers come down now and
// then, a few hundred stone pieces (kinematic triggers until they break, then falling for 2 s),
// one completion trigger per layer and a few outer stones. One benchmark iteration is one frame
// of 0.02 s, so exactly one physics step; only the frame is timed, not the script that plays the
// miners between frames. The empty frame gives the frame loop's own share.
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace strata;

namespace {

constexpr int kLayers = 8;
constexpr int kMinersPerLayer = 5;
constexpr int kAxeDownSteps = 12;  // an axe is live for a quarter of a second per swing
constexpr int kFallSteps = 100;    // a broken piece falls for 2 s, then hides
constexpr int kRegrowSteps = 500;  // and is back in place 10 s later (new stone breaking open)

struct WorldStats {
    long long breaks = 0;
    long long contacts = 0;
};

// A stone piece: three axe contacts break it loose.
class BenchPiece : public Component {
public:
    WorldStats* stats = nullptr;
    std::vector<BenchPiece*>* broken = nullptr;
    BoxCollider* box = nullptr;
    Rigidbody* body = nullptr;
    Vector3 home{};
    int hits = 0;
    int brokenAt = -1;
    void OnTriggerEnter(Collider& other) override {
        ++stats->contacts;
        if (brokenAt >= 0 || !other.CompareTag("Axe") || ++hits < 3) return;
        box->isTrigger = false;
        body->useGravity = true;
        body->isKinematic = false;
        body->AddForce({0, 1, 0}, ForceMode::Impulse);
        body->angularVelocity = {1, 2, 0};
        brokenAt = 0;
        broken->push_back(this);
        ++stats->breaks;
    }
};

// Plays the miners' axe swings and the pieces' fall and regrowth, once before every step.
class BenchDirector {
public:
    int swingSteps = 200;
    std::vector<SphereCollider*> axes;
    std::vector<BenchPiece*> pieces;
    std::vector<BenchPiece*> broken;
    int step = 0;
    void Play() {
        ++step;
        for (std::size_t i = 0; i < axes.size(); ++i) {
            int phase = (step + static_cast<int>(i) * 37) % swingSteps;
            bool down = phase < kAxeDownSteps;
            if (axes[i]->enabled() != down) axes[i]->SetEnabled(down);
        }
        for (std::size_t i = 0; i < broken.size();) {
            BenchPiece* p = broken[i];
            ++p->brokenAt;
            if (p->brokenAt == kFallSteps) p->gameObject->SetActive(false);
            if (p->brokenAt == kFallSteps + kRegrowSteps) {
                p->transform->localPosition = p->home;
                p->transform->localRotation = math::Identity();
                p->body->isKinematic = true;
                p->body->velocity = p->body->angularVelocity = Vector3(0);
                p->box->isTrigger = true;
                p->hits = 0;
                p->brokenAt = -1;
                p->gameObject->SetActive(true);
                broken[i] = broken.back();
                broken.pop_back();
                continue;
            }
            ++i;
        }
    }
};

struct BenchWorld {
    BenchWorld(int piecesPerLayer, int swingSteps) : engine(EngineOptions{}) {
        engine.MakeCurrent();
        director.swingSteps = swingSteps;
        static bool registered = [] {
            RegisterPhysicsTypes();
            Registrar<BenchPiece>("BenchPiece");  // NOLINT(bugprone-unused-raii): it registers as the statement ends
            return true;
        }();
        (void)registered;
        GameObject* world = engine.CreateGameObject("World");
        const int models = (piecesPerLayer + 5) / 6;
        for (int layer = 0; layer < kLayers; ++layer) {
            // Each layer is a tunnel that leaves the shaft in its own direction, 3 m below the last.
            GameObject* tunnel = engine.CreateGameObject("Layer", &world->transform);
            tunnel->transform.localPosition = {0, -3.0f * static_cast<float>(layer), 0};
            tunnel->transform.SetLocalEulerAngles({0, 45.0f * static_cast<float>(layer), 0});
            int placed = 0;
            for (int model = 0; model < models && placed < piecesPerLayer; ++model) {
                // A breakable model: a cluster of six pieces on the tunnel's face.
                GameObject* stone = engine.CreateGameObject("Stone", &tunnel->transform);
                // Three across, two high, then the next row of six further in.
                const int column = model % 3, row = model / 3 % 2, depth = model / 6;
                stone->transform.localPosition = {static_cast<float>(column) * 1.0f - 1.0f,
                                                  static_cast<float>(row) * 1.0f,
                                                  2.0f + 0.8f * static_cast<float>(depth)};
                for (int part = 0; part < 6 && placed < piecesPerLayer; ++part, ++placed) {
                    GameObject* piece = engine.CreateGameObject("Piece", &stone->transform);
                    const int across = part % 2, up = part / 2;
                    piece->transform.localPosition = {0.42f * static_cast<float>(across),
                                                      0.42f * static_cast<float>(up), 0};
                    auto* bp = piece->AddComponent<BenchPiece>();
                    bp->stats = &stats;
                    bp->broken = &director.broken;
                    bp->home = piece->transform.localPosition;
                    bp->body = piece->AddComponent<Rigidbody>();
                    bp->body->isKinematic = true;
                    bp->body->useGravity = false;
                    bp->body->mass = 2;
                    bp->body->drag = 0.05f;
                    bp->box = piece->AddComponent<BoxCollider>();
                    bp->box->size = {0.4f, 0.4f, 0.4f};
                    bp->box->isTrigger = true;
                    director.pieces.push_back(bp);
                }
            }
            GameObject* goal = engine.CreateGameObject("LevelComplete", &tunnel->transform);
            const int rows = models / 6;
            goal->transform.localPosition = {0, 1.0f, 2.5f + 0.8f * static_cast<float>(rows)};
            auto* goalBox = goal->AddComponent<BoxCollider>();
            goalBox->size = {3, 2.5f, 1};
            goalBox->isTrigger = true;
            // Five miners at the stone face; their axes reach into the nearest models.
            for (int m = 0; m < kMinersPerLayer; ++m) {
                GameObject* miner = engine.CreateGameObject("Miner", &tunnel->transform);
                miner->transform.localPosition = {0.5f * static_cast<float>(m) - 1.0f, 0, 1.3f};
                GameObject* arm = engine.CreateGameObject("Arm", &miner->transform);
                arm->transform.localPosition = {0.1f, 0.5f, 0.2f};
                GameObject* axe = engine.CreateGameObject("Axe", &arm->transform);
                axe->tag = "Axe";
                axe->transform.localPosition = {0, 0, 0.35f};
                auto* axeBall = axe->AddComponent<SphereCollider>();
                axeBall->radius = 0.2f;
                axeBall->isTrigger = true;
                axeBall->SetEnabled(false);
                director.axes.push_back(axeBall);
            }
        }
        for (int i = 0; i < 4; ++i) {
            GameObject* outer = engine.CreateGameObject("OuterStone", &world->transform);
            outer->transform.localPosition = {-1.5f, -5.0f * static_cast<float>(i) - 1, 1.5f};
            outer->AddComponent<Rigidbody>()->isKinematic = true;
            outer->AddComponent<BoxCollider>()->isTrigger = true;
        }
    }
    void Step() {
        director.Play();
        engine.Frame(0.02);
    }
    Engine engine;
    WorldStats stats;
    BenchDirector director;
};

template <class F>
double Seconds(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Arguments: stone pieces in the mine, and steps between two swings of one miner.
void BM_PhysicsStepMine(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)) / kLayers, static_cast<int>(state.range(1)));
    for (int i = 0; i < 3000; ++i) world.Step();  // a minute in: pieces break and fall
    long long breaks = world.stats.breaks;
    long long contacts = world.stats.contacts;
    long long steps = 0;
    for (auto _ : state) {
        world.director.Play();
        state.SetIterationTime(Seconds([&] { world.engine.Frame(0.02); }));
        ++steps;
    }
    auto& physics = world.engine.System<PhysicsSystem>();
    state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
    state.counters["breaks/s"] = static_cast<double>(world.stats.breaks - breaks) / (static_cast<double>(steps) * 0.02);
    state.counters["contacts/s"] =
        static_cast<double>(world.stats.contacts - contacts) / (static_cast<double>(steps) * 0.02);
}
// Every miner swinging every 4 s is the busiest a full mine gets (about five pieces break a
// second); every 8 s is closer to an average hour of play.
BENCHMARK(BM_PhysicsStepMine)
    ->Args({100, 200})
    ->Args({200, 200})
    ->Args({400, 200})
    ->Args({200, 400})
    ->Args({400, 400})
    ->UseManualTime();

// The same mine with every miner away from the stone face: what still colliders and bodies cost.
void BM_PhysicsStepStillMine(benchmark::State& state) {
    BenchWorld world(static_cast<int>(state.range(0)) / kLayers, 200);
    world.director.axes.clear();
    for (int i = 0; i < 100; ++i) world.Step();
    for (auto _ : state) state.SetIterationTime(Seconds([&] { world.engine.Frame(0.02); }));
    state.counters["colliders"] = static_cast<double>(world.engine.System<PhysicsSystem>().ColliderCount());
}
BENCHMARK(BM_PhysicsStepStillMine)->Arg(400)->UseManualTime();

// The same frame with nothing in it: the frame loop's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine(EngineOptions{});
    engine.MakeCurrent();
    for (auto _ : state) state.SetIterationTime(Seconds([&] { engine.Frame(0.02); }));
}
BENCHMARK(BM_EmptyFrame)->UseManualTime();

// Unit costs: bodies falling through empty space, one box each under a two-level parent chain.
void BM_FallingBodies(benchmark::State& state) {
    Engine engine(EngineOptions{});
    engine.MakeCurrent();
    RegisterPhysicsTypes();
    GameObject* world = engine.CreateGameObject("World");
    GameObject* group = engine.CreateGameObject("Group", &world->transform);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* piece = engine.CreateGameObject("Piece", &group->transform);
        piece->transform.localPosition = {static_cast<float>(i) * 2.0f, 0, 0};
        auto* rb = piece->AddComponent<Rigidbody>();
        rb->angularVelocity = {1, 2, 0};
        piece->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        bodies.push_back(rb);
    }
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 100 == 0)  // back to the top now and then, as pieces are reused
            for (Rigidbody* rb : bodies) {
                rb->transform->localPosition.y = 0;
                rb->velocity = Vector3(0);
            }
        state.SetIterationTime(Seconds([&] { engine.Frame(0.02); }));
    }
}
BENCHMARK(BM_FallingBodies)->Arg(10)->UseManualTime();

}  // namespace
