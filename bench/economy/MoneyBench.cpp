// Money runs a few operations for every trip of every miner; these keep an eye on their cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/economy/Money.h"

namespace strata {
namespace {

// Amounts across the whole range the game reaches, from small change to past MAX.
std::vector<Money> Amounts() {
    std::vector<Money> amounts;
    for (int exponent = -3; exponent <= 300; exponent += 7) amounts.emplace_back(1.2345 * std::pow(10.0, exponent));
    return amounts;
}

void BM_TripEarning(benchmark::State& state) {
    // One trip: earning times the booster factors, added to the total.
    Money total(12.5, MoneyPrefix::M);
    Money earning(3.75, MoneyPrefix::K);
    for (auto _ : state) {
        Money trip = Money::Multiply(Money::Multiply(earning, 2.0), 4.0);
        total = total + trip;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TripEarning);

void BM_PriceChecks(benchmark::State& state) {
    Money total(7.2, MoneyPrefix::B);
    Money prices[] = {Money(500.0), Money(6.1, MoneyPrefix::M), Money(9.9, MoneyPrefix::B)};
    for (auto _ : state) {
        for (const auto& price : prices) benchmark::DoNotOptimize(Money::CanMinus(total, price));
        benchmark::DoNotOptimize(total > prices[1]);
    }
}
BENCHMARK(BM_PriceChecks);

void BM_Purchase(benchmark::State& state) {
    Money total(7.2, MoneyPrefix::B);
    Money price(6.1, MoneyPrefix::M);
    for (auto _ : state) {
        Money left = total - price;
        Money next = Money::Division(Money::Multiply(price, 1.15), 1.0);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(next);
    }
}
BENCHMARK(BM_Purchase);

void BM_FloatTimes(benchmark::State& state) {
    Money earning(3.75, MoneyPrefix::aa);
    for (auto _ : state) benchmark::DoNotOptimize(earning * 1.5f);
}
BENCHMARK(BM_FloatTimes);

void BM_UpdateToConvention(benchmark::State& state) {
    // Raw plain values of every magnitude, normalised from EMPTY.
    std::vector<double> plains;
    for (const auto& m : Amounts()) plains.push_back(m.Purge());
    for (auto _ : state) {
        for (double plain : plains) {
            Money m;
            m.value = plain;
            Money::UpdateToConvention(m);
            benchmark::DoNotOptimize(m);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(plains.size()));
}
BENCHMARK(BM_UpdateToConvention);

void BM_ToString(benchmark::State& state) {
    auto amounts = Amounts();
    for (auto _ : state) {
        for (const auto& m : amounts) benchmark::DoNotOptimize(m.ToString());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(amounts.size()));
}
BENCHMARK(BM_ToString);

void BM_ToStringHalfway(benchmark::State& state) {
    // Exact halves take the slower path that rounds them away from zero.
    Money halves[] = {Money(2.5), Money(1.25, MoneyPrefix::K), Money(999.75, MoneyPrefix::zz)};
    for (auto _ : state) {
        for (const auto& m : halves) benchmark::DoNotOptimize(m.ToString());
    }
}
BENCHMARK(BM_ToStringHalfway);

void BM_JsonRoundTrip(benchmark::State& state) {
    Money m(123.456, MoneyPrefix::T);
    for (auto _ : state) benchmark::DoNotOptimize(Money::FromJsonText(m.ToJsonText()));
}
BENCHMARK(BM_JsonRoundTrip);

}  // namespace
}  // namespace strata
