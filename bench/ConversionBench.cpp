// 1,000,000 amounts from screen text to memory to database text, through
// each of the two conversion sets.
#include "library/BFG_FOR.h"
#include "library/FuncConversionYColecciones.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {
constexpr int kAmounts = 1000000;

// Screen texts such as "-12.345,67", spread over 1 to 9 integer digits.
const std::vector<QString>& screenTexts() {
    // Built on the first call and shared by both benchmarks. Each benchmark calls it before its
    // timed loop, so the generation is never timed.
    static const std::vector<QString> texts = [] {
        std::vector<QString> v;
        v.reserve(kAmounts);
        // A xorshift generator with a fixed seed, so every run converts the same texts in the same
        // order.
        std::uint64_t x = 88172645463325252ULL;
        for (int i = 0; i < kAmounts; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // Below 10^11 cents, so at most 999.999.999,99: 1 to 9 integer digits with 2 decimals.
            const std::uint64_t cents = x % 100000000000ULL;
            const Currency amount =
                Currency::fromTicks(static_cast<std::int64_t>(cents) * 100 * ((x >> 40) % 2 ? -1 : 1));
            v.push_back(FuncConversionYColecciones::strCurrencyMEM_PAN(amount, true, 2, true));
        }
        return v;
    }();
    return texts;
}
} // namespace

static void BM_ScreenToDatabase_DecimalPlaces(benchmark::State& state) {
    const auto& texts = screenTexts();
    for (auto _ : state) {
        for (const QString& text : texts) {
            const Currency amount = FuncConversionYColecciones::curPAN_MEM(text, 2);
            benchmark::DoNotOptimize(FuncConversionYColecciones::strCurrencyMEM_BAS(amount, 2));
        }
    }
    // Counts each amount as one item, so the reported rate is per amount converted, not per pass
    // over the million.
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_ScreenToDatabase_DecimalPlaces)->Unit(benchmark::kMillisecond);

static void BM_ScreenToDatabase_CurrencyCode(benchmark::State& state) {
    const auto& texts = screenTexts();
    for (auto _ : state) {
        for (const QString& text : texts) {
            // This set takes the currency code "E" where the other set takes a count of 2 decimal
            // places.
            const Currency amount = BFG_FOR::curBAS_VAL(text, QStringLiteral("E"));
            benchmark::DoNotOptimize(BFG_FOR::strCurrencyVAL_BAS(amount, QStringLiteral("E")));
        }
    }
    state.SetItemsProcessed(state.iterations() * kAmounts);
}
BENCHMARK(BM_ScreenToDatabase_CurrencyCode)->Unit(benchmark::kMillisecond);
