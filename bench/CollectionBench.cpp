// Keyed and positional look-ups in a collection the size of a large list.
#include "core/Collection.h"

#include <benchmark/benchmark.h>

// Keys are stored as "K_0" to "K_{n-1}" but looked up with a lower-case "k_" prefix.
static void BM_KeyedLookup(benchmark::State& state) {
    Collection c;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        c.add(Value(i), QStringLiteral("K_%1").arg(i));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.item(QStringLiteral("k_%1").arg(i)));
        // 7919 is a prime that is neither 2 nor 5, so it shares no factor with 100 or 100000. The
        // index therefore visits every key once before repeating, jumping rather than going in
        // order. For n = 100 it goes 0, 19, 38 and so on.
        i = (i + 7919) % n;
    }
}
BENCHMARK(BM_KeyedLookup)->Arg(100)->Arg(100000);

static void BM_PositionalLookup(benchmark::State& state) {
    Collection c;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        c.add(Value(i));
    int i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.item(i));
        // Positions run from 1 to n and wrap back to 1. For n = 100000, 100000 % 100000 + 1 = 1.
        i = i % n + 1;
    }
}
BENCHMARK(BM_PositionalLookup)->Arg(100000);
