// Money's add and compare timed per magnitude band, as a plain program so that the same code runs
// natively and as WebAssembly in node (bench/money-ratio sets it beside break_infinity.js there).
// The amounts come from a small generator that bench/money-ratio repeats in JavaScript, so both
// sides work on the same pairs. Prints one JSON line per band and operation:
//   {"band":"1e150-1e300","op":"add","ns":41.2}
//   strata-money-bands [--millis N]   (time per band and operation, default 200)
#include "game/economy/Money.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace strata {
namespace {

struct Band {
    const char* name;
    int lowPrefix;  // prefixes of the band's amounts, from and to (1000 per step)
    int highPrefix;
};

// Decimal exponents 0-15, 15-50, 50-100, 100-150 and 150-300.
constexpr Band kBands[] = {
    {"1e0-1e15", 0, 4}, {"1e15-1e50", 5, 16}, {"1e50-1e100", 17, 33}, {"1e100-1e150", 34, 49}, {"1e150-1e300", 50, 99}};

// A 32-bit linear congruential generator: easy to repeat exactly in JavaScript.
struct Lcg {
    std::uint32_t state;
    std::uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // [0, 1) in steps of 2^-32.
    double Unit() { return Next() / 4294967296.0; }
};

// Amounts in normal form: a value in [1, 1000) and a prefix within the band.
std::vector<Money> Amounts(const Band& band, std::uint32_t seed, int count) {
    Lcg lcg{seed};
    std::vector<Money> out;
    out.reserve(static_cast<std::size_t>(count));
    const int span = band.highPrefix - band.lowPrefix + 1;
    for (int i = 0; i < count; ++i) {
        Money m;
        m.value = 1.0 + 999.0 * lcg.Unit();
        m.moneyPrefix =
            static_cast<MoneyPrefix>(band.lowPrefix + static_cast<int>(lcg.Next() % static_cast<std::uint32_t>(span)));
        out.push_back(m);
    }
    return out;
}

constexpr int kPairs = 1024;

double NowNs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// Runs `pass` (one pass over every pair) until `millis` have gone by; nanoseconds per operation.
template <typename Pass>
double Time(double millis, Pass pass) {
    pass();  // warm
    long long passes = 0;
    const double start = NowNs();
    double now = start;
    while (now - start < millis * 1e6) {
        for (int i = 0; i < 8; ++i) pass();
        passes += 8;
        now = NowNs();
    }
    return (now - start) / static_cast<double>(passes * kPairs);
}

volatile double g_sink = 0.0;

}  // namespace
}  // namespace strata

int main(int argc, char** argv) {
    using namespace strata;
    double millis = 200.0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--millis") == 0) millis = std::atof(argv[i + 1]);
    for (const Band& band : kBands) {
        const std::vector<Money> a = Amounts(band, 12345u, kPairs);
        const std::vector<Money> b = Amounts(band, 67890u, kPairs);
        const double add = Time(millis, [&] {
            double sum = 0.0;
            for (int i = 0; i < kPairs; ++i) sum += Money::Add(a[i], b[i]).value;
            g_sink = g_sink + sum;
        });
        const double less = Time(millis, [&] {
            int count = 0;
            for (int i = 0; i < kPairs; ++i) count += Money::Less(a[i], b[i]) ? 1 : 0;
            g_sink = g_sink + count;
        });
        std::printf("{\"band\":\"%s\",\"op\":\"add\",\"ns\":%.3f}\n", band.name, add);
        std::printf("{\"band\":\"%s\",\"op\":\"compare\",\"ns\":%.3f}\n", band.name, less);
    }
    return 0;
}
