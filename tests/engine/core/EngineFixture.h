#pragma once
// A small engine for tests: content held in memory, frames driven by hand.
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"
#include "engine/reflect/Reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace strata::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(EngineOptions{&content}) {
        engine.MakeCurrent();
        Debug::AddSink(log);
    }
    ~EngineTest() override { Debug::RemoveSink(log); }

    // Runs frames of `dt` real seconds until `seconds` have passed.
    void Run(double seconds, double dt = 1.0 / 30.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine.Frame(dt);
    }
    void Frames(int n, double dt = 1.0 / 30.0) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }

    MemoryContentSource content;
    std::shared_ptr<RingSink> log = std::make_shared<RingSink>();
    Engine engine;
};

}  // namespace strata::test
