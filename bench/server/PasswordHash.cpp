// What sign-in throughput the password hash allows: argon2id at the floor cost (19 MiB, 2 passes),
// one hash per iteration, on 1 to N threads at once.
#include "Crypto.h"

#include <benchmark/benchmark.h>

#include <thread>

static void Argon2idFloorCost(benchmark::State& state) {
    Orvana::Server::Crypto::Init();
    const auto cost = Orvana::Server::Crypto::ClampCost(0, 0);
    const std::string hash = Orvana::Server::Crypto::HashPassword("secret12", cost);
    for (auto _ : state)
        benchmark::DoNotOptimize(Orvana::Server::Crypto::VerifyPassword("secret12", hash));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Argon2idFloorCost)->ThreadRange(1, 16)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
