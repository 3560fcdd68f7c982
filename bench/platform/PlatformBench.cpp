// What an atomic preferences save costs (the store saves on every change): the write, the
// flush to disk and the rename, on the machine's temporary folder.
#include "Orvana/Platform/Preferences.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

using namespace Orvana::Platform;

namespace {

void BM_PreferencesSetWithSave(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("orvana-bench-" + std::to_string(getpid()));
    {
        Preferences store(folder / "preferences.json");
        for (int i = 0; i < state.range(0); ++i)
            store.SetString("Key" + std::to_string(i), "value");
        int n = 0;
        for (auto _ : state)
            store.SetInt("PerformanceSystem_IsLimitOn", n++ & 1);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferencesSetWithSave)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
