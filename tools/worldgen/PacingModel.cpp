/*
 * Estimates a world's pacing by running a fixed-step simulation of miners instead of the game
 * itself. Estimate first fills one entry per layer from the trip formula and from a five-miner
 * run, then PlayThrough drives a second simulation with an imagined player and writes into those
 * same entries, so the order matters. Within a play-through, TripSim counts finished loads, the
 * loop turns them into money, Shop turns money into hires and speed, and these feed back into the
 * next TripSim step. Text then sets the finished report against the targets. Times are seconds,
 * and -1 stands for something that did not happen.
 */
#include "tools/worldgen/PacingModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace strata::worldgen {

namespace {

// A coarse copy of the miners' trip cycle, stepped at a fixed rate: walking legs as distances,
// the working point as a route index, the release queue per layer.
class TripSim {
public:
    // The lasting cycle is Waiting, ToEntrance, WalkIn, Work, WalkOut, ToDrop and back to Waiting.
    // FromHouse joins it once at WalkIn, and Gone is entered from ToEntrance when the layer is
    // already complete.
    enum class Phase { FromHouse, ToEntrance, WalkIn, Work, WalkOut, ToDrop, Waiting, Gone };
    struct Miner {
        int layer = 0;
        Phase phase = Phase::FromHouse;
        double left = 0;  // distance still to walk on a leg
        // Used by WalkIn and WalkOut, while the other legs count down in left. It is negative
        // between the entrance and the first route point, so that stretch and the route form one
        // walk.
        double x = 0;     // position along the route (distance from its first point)
        int at = 0;       // route index where it works
        double work = 0;  // clip seconds into its load
    };
    // workingIndex is shared by the layer's miners and moves on after two paid loads. It may end
    // at the route's point count, one past the last point. opened and completed are simulation
    // times, -1 until set.
    struct Layer {
        int workingIndex = 0, loops = 0;
        bool complete = false;
        std::deque<int> queue;
        double countdown = 0;
        double opened = -1, completed = -1;
    };

    // Tuning and routes are kept by reference and must outlive the simulation. Each route needs at
    // least one point, because the working target is clamped to the last one.
    TripSim(const PacingTuning& t, const std::vector<LayerRoute>& routes)
        : layers(routes.size()), _t(t), _routes(routes) {}

    double speed = 2;
    double speedFactor = 0.01;
    double time = 0;
    int loadsPaid = 0;  // since the caller last cleared it
    std::vector<Layer> layers;
    std::vector<Miner> miners;

    // The miner's id is its index in miners, which stays valid because entries are not removed. A
    // miner from the house is queued too, although it is not waiting: its entry takes up one
    // release slot.
    void Spawn(int layer, bool fromHouse) {
        Miner m;
        m.layer = layer;
        const LayerRoute& r = _routes[layer];
        if (fromHouse) {
            m.phase = Phase::FromHouse;
            // The house leg runs right up to the first route point, so WalkIn starts at x = 0
            // afterwards, not at a negative x.
            m.left = r.common + r.entranceToRoute;
        } else {
            m.phase = Phase::Waiting;
        }
        miners.push_back(m);
        layers[layer].queue.push_back(static_cast<int>(miners.size()) - 1);
        if (layers[layer].opened < 0) layers[layer].opened = time;
    }

    // Counts a miner in the queue or on any leg as working; it turns false once the miners have
    // all reached an entrance of a completed layer.
    bool AnyWorking() const {
        for (const auto& m : miners)
            if (m.phase != Phase::Gone) return true;
        return false;
    }

    // Releases come before movement, so a miner released now already walks in this step. Distance
    // left over when a leg ends is dropped, which keeps the error of each leg below one step's
    // walk.
    void Step(double dt) {
        const double animSpeed = 1.0 + speedFactor;
        for (auto& l : layers) {
            // The countdown stands still while the queue is empty, so a miner joining later still
            // waits out the remainder. It starts at 0, which lets a layer's first queued miner go
            // at once.
            if (l.queue.empty()) continue;
            l.countdown -= dt * animSpeed;
            if (l.countdown <= 0) {
                // Release must run before the pop: it searches from the second entry on and relies
                // on the front one still being there.
                Release(l.queue.front());
                l.queue.pop_front();
                l.countdown = _t.releaseInterval;
            }
        }
        const double step = speed * dt;
        for (int id = 0; id < static_cast<int>(miners.size()); ++id) {
            Miner& m = miners[id];
            Layer& l = layers[m.layer];
            const LayerRoute& r = _routes[m.layer];
            const int count = static_cast<int>(r.routeDistance.size());
            switch (m.phase) {
                case Phase::FromHouse:
                    if ((m.left -= step) <= 0) m.phase = Phase::WalkIn, m.x = 0;
                    break;
                case Phase::ToEntrance:
                    if ((m.left -= step) > 0) break;
                    if (l.complete) m.phase = Phase::Gone;
                    else m.phase = Phase::WalkIn, m.x = -r.entranceToRoute;
                    break;
                case Phase::WalkIn: {
                    // The target is read again each step, so a miner already on its way walks on
                    // to the new point if others finish the old one. The clamp covers workingIndex
                    // having passed the last point.
                    int target = std::min(l.workingIndex, count - 1);
                    m.x += step;
                    if (m.x >= r.routeDistance[target]) {
                        m.x = r.routeDistance[target];
                        m.at = target;
                        m.phase = Phase::Work;
                        m.work = 0;
                    }
                    break;
                }
                case Phase::Work:
                    m.work += dt * animSpeed;
                    // The layer completes when the axe first comes down at the last point, before
                    // that load is finished or paid. Later loads there still pay.
                    if (m.at == count - 1 && !l.complete && m.work >= _t.axeDownTime) {
                        l.complete = true;
                        l.completed = time;
                    }
                    // A load lasts maxHits - 1 full clips plus the rise of the last stroke. With 4
                    // hits, a 2 s clip and a 0.5 s rise that is 6.5 clip seconds, which pass
                    // faster in real time as speedFactor grows.
                    if (m.work >= (_t.maxHits - 1) * _t.workClip + _t.axeUpTime) {
                        ++loadsPaid;
                        ++l.loops;
                        // Loads count for the layer's current point even if the miner dug at an
                        // earlier one. With 3 points, loads 2 and 4 move the index to 1 and 2, and
                        // load 6 moves it to 3, where it stops.
                        if (l.workingIndex < count && l.loops == 2) l.loops = 0, ++l.workingIndex;
                        m.phase = Phase::WalkOut;
                    }
                    break;
                case Phase::WalkOut:
                    if ((m.x -= step) <= 0) m.phase = Phase::ToDrop, m.left = r.entranceToRoute + r.dropToEntrance;
                    break;
                case Phase::ToDrop:
                    if ((m.left -= step) <= 0) {
                        m.phase = Phase::Waiting;
                        l.queue.push_back(id);
                    }
                    break;
                case Phase::Waiting:
                case Phase::Gone: break;
            }
        }
        time += dt;
    }

private:
    void Release(int id) {
        Miner& m = miners[id];
        // A new miner's first release comes while it still walks from the house and is used up.
        if (m.phase != Phase::Waiting) return;
        m.phase = Phase::ToEntrance;
        m.left = _routes[m.layer].dropToEntrance;
        auto& q = layers[m.layer].queue;
        // A miner can return to the drop point while its entry from the house is still queued, and
        // so be listed twice. Dropping the later entries keeps one wait from yielding two
        // releases.
        q.erase(std::remove(q.begin() + 1, q.end(), id), q.end());
    }

    const PacingTuning& _t;
    const std::vector<LayerRoute>& _routes;
};

// The three upgrades, priced as the economy prices them.
class Shop {
public:
    Shop(const PacingTuning& t, EconomyState& e) : _t(t), _e(e) {}
    double Price(double seconds, int level, double divisor) const { return _e.earning * level * (seconds / divisor); }
    // In single precision, as the economy counts: 40 steps of 0.1 end just below 6, so 41 sell.
    bool SpeedMaxed() const { return static_cast<float>(_e.speed) >= static_cast<float>(_t.speedMax); }
    // The order of these steps sets the price: the next one uses the lowered divisor but the old
    // earning and level. BuySpeed and BuyHire instead price with the old divisor and lower it
    // afterwards.
    void BuyProfit() {
        _e.money -= _e.profitPrice;
        if (_e.profitDivisor > _t.divisorMin) _e.profitDivisor -= _t.divisorStep;
        _e.profitPrice = Price(_t.profitSeconds, _e.profitLevel, _e.profitDivisor);
        _e.earning += _t.earningStep;
        ++_e.profitLevel;
    }
    void BuySpeed() {
        _e.money -= _e.speedPrice;
        // Summed in single precision and stored back as a double, so rounding builds up in the
        // same way as in the SpeedMaxed comparison.
        _e.speed = static_cast<float>(_e.speed) + static_cast<float>(_t.speedStep);
        _e.speedFactor += _t.speedFactorStep;
        _e.speedPrice = Price(_t.speedSeconds, _e.speedLevel, _e.speedDivisor);
        ++_e.speedLevel;
        if (_e.speedDivisor > _t.divisorMin) _e.speedDivisor -= _t.divisorStep;
    }
    void BuyHire() {
        _e.money -= _e.hirePrice;
        _e.hirePrice = Price(_t.hiringSeconds, _e.hireLevel, _e.hireDivisor);
        ++_e.hireLevel;
        if (_e.hireDivisor > _t.divisorMin) _e.hireDivisor -= _t.divisorStep;
        ++_e.hired;
    }

private:
    const PacingTuning& _t;
    EconomyState& _e;
};

// Later tests override earlier ones, so the thresholds must stay in rising order: 35 stored miners
// pass the first two and get 0.5 s.
double SpawnDelay(int stored) {
    double delay = 1.0;
    if (stored >= 10) delay = 0.75;
    if (stored >= 30) delay = 0.5;
    if (stored >= 50) delay = 0.25;
    return delay;
}

// Rounds to whole seconds before splitting, so 3725.4 gives 1:02:05 and no field can show 60.
std::string Clock(double seconds) {
    if (seconds < 0) return "never";
    long long s = std::llround(seconds);
    return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
}

const char* Verdict(bool ok) { return ok ? "ok" : "OUTSIDE TARGET"; }

}  // namespace

EconomyState EconomyState::NewGame(const PacingTuning& t) {
    EconomyState e;
    e.earning = t.tripEarning;
    e.hirePrice = e.speedPrice = e.profitPrice = t.startPrice;
    e.hireDivisor = e.speedDivisor = e.profitDivisor = t.divisor;
    e.speed = t.speed;
    e.speedFactor = t.speedFactor;
    e.hired = t.startMiners;
    return e;
}

PacingModel::PacingModel(PacingTuning tuning, std::vector<LayerRoute> layers, int maxCharacters)
    : _tuning(tuning), _layers(std::move(layers)), _maxCharacters(maxCharacters) {}

// Walks the way from the drop point to the route point twice and adds one load, using the same
// load length as the Work phase. Waiting for a release is left out.
double PacingModel::TripSeconds(const LayerRoute& layer, int index) const {
    const auto& t = _tuning;
    double walk = 2 * (layer.dropToEntrance + layer.entranceToRoute + layer.routeDistance[index]);
    double work = ((t.maxHits - 1) * t.workClip + t.axeUpTime) / (1.0 + t.speedFactor);
    return walk / t.speed + work;
}

double PacingModel::SecondsToFinish(int layer, int miners, double speed, double speedFactor) const {
    // The layer is copied into a list of its own, so it is layer 0 of this simulation whatever its
    // real index. The list must live as long as sim, which refers to it.
    std::vector<LayerRoute> one{_layers[layer]};
    TripSim sim(_tuning, one);
    sim.speed = speed;
    sim.speedFactor = speedFactor;
    for (int k = 0; k < miners; ++k) sim.Spawn(0, false);
    const double limit = _tuning.maxHours * 3600;
    while (!sim.layers[0].complete && sim.time < limit) sim.Step(_tuning.stepSeconds);
    return sim.layers[0].complete ? sim.layers[0].completed : -1;
}

// Expects report.layers to hold an entry per layer already, and needs at least one layer. Works on
// a copy of start, so the report can give both the opening and the closing economy.
void PacingModel::PlayThrough(PacingReport& report, const EconomyState& start, bool carried) const {
    const auto& t = _tuning;
    EconomyState e = start;
    Shop shop(t, e);
    TripSim sim(t, _layers);
    const int layerCount = static_cast<int>(_layers.size());
    int spawnCount = -1, nextLayer = 0, spawned = 0;
    std::vector<std::pair<double, double>> openSpeed(layerCount, {-1, 0});
    auto spawnOne = [&] {
        // Fills layers in blocks. spawnCount starts at -1 so the first miner counts as 0; with
        // five per layer, miners 1 to 5 go to layer 0 and the 6th opens layer 1. After the last
        // layer it wraps to the first.
        if (++spawnCount != 0 && spawnCount % t.minersPerLayer == 0) {
            nextLayer = (nextLayer + 1) % layerCount;
            spawnCount = 0;
        }
        // Must come before Spawn, which sets opened and would hide that this is the layer's first
        // miner.
        if (sim.layers[nextLayer].opened < 0) openSpeed[nextLayer] = {e.speed, e.speedFactor};
        sim.Spawn(nextLayer, true);
        ++spawned;
    };

    const int stored = e.hired;
    const double delay = SpawnDelay(stored);
    double nextSpawn = 0;
    double nextLevelUp = t.levelUpSeconds;
    const double limit = t.maxHours * 3600;
    const double minimumPrice = std::min({e.hirePrice, e.speedPrice, e.profitPrice});
    if (e.money >= minimumPrice) report.firstUpgrade = 0;
    while (sim.time < limit) {
        // The small tolerance absorbs rounding from adding up many time steps, which could
        // otherwise delay a spawn by a whole step.
        while (spawned < stored && sim.time >= nextSpawn - 1e-9) {
            spawnOne();
            nextSpawn += delay;
        }
        sim.Step(t.stepSeconds);
        if (sim.loadsPaid > 0) {
            if (report.firstTrip < 0) report.firstTrip = sim.time;
            e.money += sim.loadsPaid * e.earning;
            sim.loadsPaid = 0;
        }
        if (sim.time >= nextLevelUp) {
            // The bonus is a percentage of the average upgrade price: prices of 30, 30 and 60
            // average 40, so 50 percent pays 20.
            e.money += (e.hirePrice + e.speedPrice + e.profitPrice) / 3 / 100 * t.levelUpPercent;
            ++report.levelUps;
            nextLevelUp += t.levelUpSeconds;
        }
        // Checked before the buying loop, which could spend the money and hide the moment it was
        // enough.
        if (report.firstUpgrade < 0 && e.money >= std::min({e.hirePrice, e.speedPrice, e.profitPrice}))
            report.firstUpgrade = sim.time;

        // The imagined player: hire first, side upgrades only when they are cheap next to a hire.
        for (bool bought = true; bought;) {
            bought = false;
            bool canHire = e.hired < _maxCharacters;
            if (canHire && e.money >= e.hirePrice) {
                shop.BuyHire();
                ++report.hiresBought;
                spawnOne();
                bought = true;
                continue;
            }
            bool speedFirst = !shop.SpeedMaxed() && e.speedPrice <= e.profitPrice;
            double side = speedFirst ? e.speedPrice : e.profitPrice;
            // Reached when a hire is too dear or the cap is met. With a ratio of 0.5 and a hire at
            // 200, a side upgrade may cost up to 100; at the cap the limit falls away.
            if (e.money >= side && (!canHire || side <= e.hirePrice * t.sideBuyRatio)) {
                if (speedFirst) shop.BuySpeed(), ++report.speedBought;
                else shop.BuyProfit(), ++report.profitBought;
                bought = true;
            }
        }
        // New speeds apply from the next step and to miners already under way.
        sim.speed = e.speed;
        sim.speedFactor = e.speedFactor;
        if (report.capReached < 0 && e.hired >= _maxCharacters) report.capReached = sim.time;
        if (spawned >= stored && !sim.AnyWorking()) report.idleSeconds += t.stepSeconds;
        // Completion of the deepest layer alone ends the play-through; the layers above may still
        // be unfinished.
        if (sim.layers.back().complete) {
            report.worldComplete = sim.layers.back().completed;
            break;
        }
    }
    for (int i = 0; i < layerCount; ++i) {
        report.layers[i].opened = sim.layers[i].opened;
        report.layers[i].completed = sim.layers[i].completed;
        // Replays the layer by itself with a full crew at the speed recorded when it opened, so
        // later upgrades do not shorten the figure. A layer that did not open keeps -1.
        double five = openSpeed[i].first < 0
                          ? -1
                          : SecondsToFinish(i, _tuning.minersPerLayer, openSpeed[i].first, openSpeed[i].second);
        report.layers[i].fiveMinerPlayMinutes = five < 0 ? -1 : five / 60;
    }
    report.start = start;
    report.end = e;
    report.carried = carried;
    report.startMiners = stored;
}

PacingReport PacingModel::Estimate(const EconomyState* carried) const {
    PacingReport report;
    const int layerCount = static_cast<int>(_layers.size());
    for (int i = 0; i < layerCount; ++i) {
        const LayerRoute& r = _layers[i];
        LayerEstimate est;
        est.routePoints = static_cast<int>(r.routeDistance.size());
        // Two loads move the working point on by one, so 7 points take 12 loads to reach the last,
        // where the next miner's first stroke completes the layer.
        est.loads = 2 * (est.routePoints - 1);
        est.tripFirst = TripSeconds(r, 0);
        est.tripMiddle = TripSeconds(r, est.routePoints / 2);
        est.tripLast = TripSeconds(r, est.routePoints - 1);
        double five = SecondsToFinish(i, _tuning.minersPerLayer, _tuning.speed, _tuning.speedFactor);
        est.fiveMinerMinutes = five < 0 ? -1 : five / 60;
        report.layers.push_back(est);
    }
    EconomyState start = carried ? *carried : EconomyState::NewGame(_tuning);
    // The cap limits the arriving miners as well, since PlayThrough spawns as many as hired says.
    if (carried) start.hired = std::min(carried->hired, _maxCharacters);
    PlayThrough(report, start, carried != nullptr);

    // With five per layer and a cap of 40, ten layers would need 50 miners, so the note names 8 of
    // 10.
    if (layerCount * _tuning.minersPerLayer > _maxCharacters)
        report.notes.push_back(fmt::format(
            "only {} of the {} layers ever get miners (five each, cap {}): the deepest layer can never complete",
            _maxCharacters / _tuning.minersPerLayer, layerCount, _maxCharacters));
    if (report.worldComplete < 0)
        report.notes.push_back(fmt::format("the world is not complete after {} h of play", _tuning.maxHours));
    if (report.capReached < 0 || (report.worldComplete >= 0 && report.capReached > report.worldComplete))
        report.notes.push_back("the hiring cap is not reached before the world completes");
    if (report.idleSeconds > 0)
        report.notes.push_back(
            fmt::format("for {:.1f} min no miner was working: layers finished before the next one opened",
                        report.idleSeconds / 60));
    return report;
}

std::string PacingReport::Text(const std::string& title, const PacingTargets& targets,
                               const PacingTuning& tuning) const {
    std::string out = fmt::format("{}: pacing estimate\n", title);
    if (carried)
        out += fmt::format("  arriving from the previous world with {} miners, speed {:.1f}, {} a trip\n", startMiners,
                           start.speed, start.earning);
    if (!carried) {
        out += fmt::format("  first trip pays after {:.1f} s (target at most {:.0f} s)  {}\n", firstTrip,
                           targets.firstTripSeconds, Verdict(firstTrip >= 0 && firstTrip <= targets.firstTripSeconds));
        out += fmt::format("  first upgrade affordable after {:.1f} s (target within a minute)  {}\n", firstUpgrade,
                           Verdict(firstUpgrade >= 0 && firstUpgrade <= 60));
    }
    out += "  layer  route  loads   trip s at base speed   minutes with five miners    opened  completed   idle\n";
    out += "         points          start  middle   end   base speed  play speed                      after\n";
    bool layersOk = true;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto& l = layers[i];
        // The target is judged at the speed the player has when the layer opens: nobody digs the
        // deepest layer at the starting speed.
        double judged = l.fiveMinerPlayMinutes >= 0 ? l.fiveMinerPlayMinutes : l.fiveMinerMinutes;
        // A layer that did not open in the play-through is judged by its base-speed minutes. If
        // that is -1 too, it falls below any target minimum of zero or more.
        bool ok = judged >= targets.layerMinutesMin && judged <= targets.layerMinutesMax;
        layersOk = layersOk && ok;
        std::string idle = "";
        // Shows a gap only if the next layer opened after this one was complete; overlapping
        // layers, or a next one that did not open, leave the column blank.
        if (i + 1 < layers.size() && l.completed >= 0 && layers[i + 1].opened > l.completed)
            idle = fmt::format("{:.1f} min", (layers[i + 1].opened - l.completed) / 60);
        out += fmt::format(
            "  {:>5}  {:>6}  {:>5}   {:>5.1f}  {:>6.1f} {:>5.1f}   {:>8.1f}  {:>10.1f}{}  {:>8}   {:>8}  {}\n", i,
            l.routePoints, l.loads, l.tripFirst, l.tripMiddle, l.tripLast, l.fiveMinerMinutes, l.fiveMinerPlayMinutes,
            ok ? " " : "*", Clock(l.opened), Clock(l.completed), idle);
    }
    out += fmt::format("  minutes per layer with five miners at play speed: target {:.0f} to {:.0f}  {}\n",
                       targets.layerMinutesMin, targets.layerMinutesMax, Verdict(layersOk));
    out += fmt::format("  hiring cap reached at {}\n", Clock(capReached));
    double hours = worldComplete < 0 ? -1 : worldComplete / 3600;
    if (carried) out += fmt::format("  world complete after {} ({:.2f} h)\n", Clock(worldComplete), hours);
    else
        out += fmt::format("  world complete after {} ({:.2f} h; target {:.1f} to {:.1f} h)  {}\n",
                           Clock(worldComplete), hours, targets.worldHoursMin, targets.worldHoursMax,
                           Verdict(hours >= targets.worldHoursMin && hours <= targets.worldHoursMax));
    out += fmt::format("  the player bought {} hires, {} speed and {} profit upgrades and claimed {} level-ups\n",
                       hiresBought, speedBought, profitBought, levelUps);
    out += fmt::format(
        "  (player: claims the level-up bonus every {:.0f} s, hires whenever it can, buys speed or profit\n"
        "   only at {:.0f}% of a hire's price or less; no boosters, videos, gems or offline earnings)\n",
        tuning.levelUpSeconds, tuning.sideBuyRatio * 100);
    for (const auto& n : notes) out += "  warning: " + n + "\n";
    return out;
}

}  // namespace strata::worldgen
