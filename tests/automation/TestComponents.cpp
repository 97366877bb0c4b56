/*
 * Gives the driver's tests components whose state shows what the engine did to them: Update counts
 * frames and records the game clock, while Saver leaves its marks in Prefs. The Reflect functions
 * bind text names to members and methods, which lets scene JSON and driver commands reach them.
 * SimTest's constructor calls RegisterTestComponents once per test, so registering the same names
 * again has to be harmless.
 */
#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Reflect.h"
#include "engine/store/KeyValueStore.h"

#include <stdexcept>

namespace strata::test {

void Probe::Update() {
    ++frames;
    now = Engine::Current().Now().ToRoundTrip();
}

void Probe::Fail() { throw std::runtime_error("probe failure"); }

void Probe::Reflect() {
    Registrar<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("flag", &Probe::flag)
        .Field("mood", &Probe::mood)
        .Field("offset", &Probe::offset)
        .Field("numbers", &Probe::numbers)
        .Field("table", &Probe::table)
        .Field("money", &Probe::money)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("targets", &Probe::targets)
        .Field("_hidden", &Probe::_hidden)
        .Field("frames", &Probe::frames)
        .Field("now", &Probe::now)
        .Field("paused", &Probe::paused)
        .Field("focused", &Probe::focused)
        .Field("lowMemory", &Probe::lowMemory)
        .Operation("Add", &Probe::Add)
        .Operation("Bump", &Probe::Bump)
        .Operation("Fail", &Probe::Fail);
}

// Only extra is bound here; Probe, named as the base, supplies the rest, such as the label the
// launch scene sets on Child.
void SpecialProbe::Reflect() { Registrar<SpecialProbe, Probe>("SpecialProbe").Field("extra", &SpecialProbe::extra); }

void Saver::Start() { Prefs::SetInt("launches", Prefs::GetInt("launches") + 1); }
void Saver::OnApplicationQuit() { Prefs::SetInt("quit_seen", 1); }
void Saver::Reflect() { Registrar<Saver>("Saver"); }

void RegisterTestComponents() {
    Probe::Reflect();
    SpecialProbe::Reflect();
    Saver::Reflect();
}

}  // namespace strata::test
