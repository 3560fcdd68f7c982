// Loading term tables at start-up and looking terms up while screens build their labels.
#include "Orvana/Localization/CsvReader.h"
#include "Orvana/Localization/LocalizationManager.h"

#include <benchmark/benchmark.h>

using namespace Orvana::Localization;

namespace {

// A table the size a finished textbook would have: terms in three languages, some quoted cells
// with commas and line breaks.
std::string Table(int terms) {
    std::string csv = "Key,en,cs,ar\r\n";
    for (int i = 0; i < terms; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0)
            csv += "Content/Page" + n + ",\"Line one, with a comma\nand a second line " + n +
                   "\",\"Řádek jedna, s čárkou\na druhý " + n + "\",\"السطر الأول، مع فاصلة\nوالثاني " + n +
                   "\"\r\n";
        else
            csv += "Menu/Item" + n + ",Item " + n + ",Položka " + n + ",عنصر " + n + "\r\n";
    }
    return csv;
}

void BM_ParseCsv(benchmark::State& state) {
    const std::string csv = Table(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseCsv(csv));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(csv.size()));
}
BENCHMARK(BM_ParseCsv)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_GetTranslation(benchmark::State& state) {
    LocalizationManager manager;
    manager.AddTable(Table(2000), "bench");
    manager.SetLanguages({{"en", ""}, {"cs", ""}, {"ar", ""}});
    manager.SetCurrentLanguage("cs");
    std::vector<std::string> terms;
    for (int i = 1; i < 2000; i += 7)
        terms.push_back("Menu/Item" + std::to_string(i));
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.GetTranslation(terms[next]));
        next = (next + 1) % terms.size();
    }
}
BENCHMARK(BM_GetTranslation);

} // namespace

BENCHMARK_MAIN();
