// The application spine's hot paths: the per-frame pass over many idle components, a page turn
// through the content factory (time and heap allocations), and the main-thread dispatcher
// under four producer threads.
#include "AppTypes.h"
#include "Data/Content/ArtContent.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Content/VideoContent.h"
#include "UI/Content/ContentComponentFactory.h"
#include "Utils/AppFolders.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Component.h>
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/TypeRegistry.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

// ---- counting allocator ---------------------------------------------------------------------

static std::atomic<long long> g_allocations{0};

// Counts the request before trying it, then gives at least one byte, since malloc(0) may return
// null and would be taken for a failure.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once, there.
void* operator new[](std::size_t size) {
    return operator new(size);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// This and the three forms below release with free because both forms of new take their memory
// from malloc. Frees are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using namespace Orvana;
using namespace Orvana::Data::Content;
using FactorySystem::IPooledObject;

// Gives each benchmark a clean start: the reset comes before the registrations, and a scene exists
// before objects are created. Console output is cut to errors so that lesser messages do not add
// to the timings.
void FreshRuntime() {
    Runtime::Reset();
    RegisterCoreTypes();
    App::RegisterAppTypes();
    Resources::SetContentRoot(ORVANA_CONTENT_DIR);
    Log::SetConsoleLevel(LogLevel::Error);
    SceneManager::CreateScene("Bench");
}

// Both per-frame methods are overridden with empty bodies, so the time measured is that of the
// frame pass and its calls, not of work done in a component.
class Idle final : public Component {
protected:
    void Update() override {}
    void LateUpdate() override {}
};

// One frame over 10,000 idle components (each on its own object); items = components.
void BM_FramePassIdleComponents(benchmark::State& state) {
    FreshRuntime();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        SceneObject::Create("Idle")->AddComponent<Idle>();
    Runtime& rt = Runtime::Get();
    rt.StepFrame(1.0f / 60); // Start calls
    for (auto _ : state)
        rt.StepFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
    // The rate flag multiplies the count by the iterations and divides by the elapsed time, and
    // the invert flag turns that into time per component. With 10,000 components and 100
    // microseconds a frame, the rate is 100 million a second, which inverts to 10 nanoseconds.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Runtime::Reset();
}
BENCHMARK(BM_FramePassIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A page of 50 items of every factory kind.
std::vector<std::unique_ptr<ContentComponent>> MakePage() {
    std::vector<std::unique_ptr<ContentComponent>> page;
    for (int i = 0; i < 50; ++i) {
        // Cycles through eight kinds. As 50 is 6 times 8 plus 2, text and title items appear seven
        // times and the other six kinds six times.
        switch (i % 8) {
        case 0:
            page.push_back(std::make_unique<TextContent>());
            break;
        case 1:
            page.push_back(std::make_unique<TitleContent>());
            break;
        case 2:
            page.push_back(std::make_unique<ArtContent>());
            break;
        case 3:
            page.push_back(std::make_unique<MultiArtContent>());
            break;
        case 4:
            page.push_back(std::make_unique<QuizContent>());
            break;
        case 5:
            page.push_back(std::make_unique<EquationContent>());
            break;
        case 6:
            page.push_back(std::make_unique<DownloadFileContent>());
            break;
        default:
            page.push_back(std::make_unique<VideoContent>());
            break;
        }
    }
    return page;
}

// The record a view of each kind is begun with, made once.
std::shared_ptr<FactorySystem::IPooledObjectProperties> RecordFor(EContentComponent kind) {
    switch (kind) {
    case EContentComponent::TextContent:
    // Title items share the text record type.
    case EContentComponent::TitleContent:
        return std::make_shared<TextContent::TextContentProperties>();
    case EContentComponent::ArtContent:
        return std::make_shared<ArtContent::ArtContentProperties>();
    case EContentComponent::MultiArtContent:
        return std::make_shared<MultiArtContent::MultiArtContentProperties>();
    case EContentComponent::QuizContent:
        return std::make_shared<QuizContent::QuizContentProperties>();
    case EContentComponent::EquationContent:
        return std::make_shared<EquationContent::EquationContentProperties>();
    case EContentComponent::DownloadFileContent:
        return std::make_shared<DownloadFileContent::DownloadFileContentProperties>();
    case EContentComponent::VideoContent:
        return std::make_shared<VideoContent::VideoContentProperties>();
    }
    // Reached just for a kind that has no case above.
    return nullptr;
}

// End 50 views, take 50 again from the content factory and begin them, with records made once:
// the pools' own cost (no widgets, layout or drawing: not a page turn as a reader sees it).
void BM_ContentPoolsRecycle50Views(benchmark::State& state) {
    FreshRuntime();
    auto page = MakePage();
    std::vector<std::shared_ptr<FactorySystem::IPooledObjectProperties>> records;
    // One record per item at the same index, so records[i], page[i] and views[i] belong together
    // in each turn.
    for (auto& item : page)
        records.push_back(RecordFor(item->ContentTemplate()));
    // The slots start as null, so the first turn has nothing to end; that is why the loop below
    // tests each pointer.
    std::vector<IPooledObject*> views(page.size());
    // Ends the whole page before asking for the first new view, so the 50 ended views are
    // available for reuse. The factory has to return a view for each kind, as Begin is called on
    // the result directly.
    auto turn = [&] {
        for (auto* v : views)
            if (v) v->End();
        for (size_t i = 0; i < page.size(); ++i) {
            views[i] = UI::Content::ContentComponentFactory::GetObject(page[i]->ContentTemplate());
            views[i]->Begin(records[i]);
        }
    };
    for (int i = 0; i < 3; ++i)
        turn(); // warm-up: copies made, lists at size
    // Read after the warm-up, so the first copies are left out. If 1000 timed turns add 2000
    // allocations, the counter reports 2.
    long long before = g_allocations.load();
    for (auto _ : state)
        turn();
    state.counters["allocs_per_turn"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_ContentPoolsRecycle50Views)->Unit(benchmark::kMicrosecond);

// The same page turn through each item's GetObject, which makes a fresh record per view.
void BM_PageTurnGetObject(benchmark::State& state) {
    FreshRuntime();
    auto page = MakePage();
    std::vector<IPooledObject*> views(page.size());
    // There is no separate Begin here, unlike in BM_ContentPoolsRecycle50Views. The page and the
    // warm-up are the same in both, so the gap between their results comes from going through the
    // items.
    auto turn = [&] {
        for (auto* v : views)
            if (v) v->End();
        for (size_t i = 0; i < page.size(); ++i)
            views[i] = page[i]->GetObject();
    };
    for (int i = 0; i < 3; ++i)
        turn();
    long long before = g_allocations.load();
    for (auto _ : state)
        turn();
    state.counters["allocs_per_turn"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_PageTurnGetObject)->Unit(benchmark::kMicrosecond);

// Four producers queue numbered operations while the main thread steps frames and drains;
// every operation must arrive once, in each producer's order.
void BM_ThreadSyncFourProducers(benchmark::State& state) {
    FreshRuntime();
    // Has to precede the producers: SyncMethod refuses work until the dispatcher is initialised,
    // and the loop below waits for each operation to run.
    Utils::ThreadSync::Initialize();
    constexpr int producers = 4;
    const int perProducer = static_cast<int>(state.range(0));
    long long total = 0;
    for (auto _ : state) {
        // next[p] is the number expected next from producer p. The queued operations change it and
        // `ordered` on the main thread, inside StepFrame, so neither needs a lock.
        std::vector<int> next(producers, 0);
        bool ordered = true;
        // Atomic because the producers raise it while the main thread reads it.
        std::atomic<int> done{0};
        std::vector<std::thread> threads;
        // The producer number is captured by value because the loop variable moves on while the
        // thread runs. The rest is captured by reference and has to outlive the threads.
        for (int p = 0; p < producers; ++p)
            threads.emplace_back([&, p] {
                for (int i = 0; i < perProducer; ++i)
                    Utils::ThreadSync::SyncMethod([&next, &ordered, p, i] {
                        // Operations 0, 1, 2 take the expected number from 0 to 3. If 1 were
                        // missing, operation 2 would find 1 here and clear the flag.
                        if (next[p] != i) ordered = false;
                        // Set from i rather than incremented, so the count still reaches its end
                        // after a gap and the flag alone records the fault.
                        next[p] = i + 1;
                    });
                done.fetch_add(1);
            });
        Runtime& rt = Runtime::Get();
        auto all = [&] {
            for (int n : next)
                if (n != perProducer) return false;
            return true;
        };
        // Finished producers are not enough to stop, since their last operations may still be
        // queued. Frames are stepped until each expected number has reached perProducer.
        while (done.load() < producers || !all())
            rt.StepFrame(1.0f / 60);
        // A thread may still be returning after it has raised `done`, and destroying an unjoined
        // std::thread ends the program. Joining comes before the check, so the early exit is
        // covered too.
        for (auto& t : threads)
            t.join();
        if (!ordered || !all()) {
            state.SkipWithError("an operation was lost or ran out of order");
            break;
        }
        // Widened before multiplying. Four producers with 25,000 operations each add 100,000 per
        // iteration.
        total += static_cast<long long>(producers) * perProducer;
    }
    // The total is divided by the elapsed time: 1,000,000 operations in half a second show as 2
    // million per second.
    state.counters["ops_per_second"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    Runtime::Reset();
}
// Wall-clock time is used because much of the work happens on the producer threads, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_ThreadSyncFourProducers)->Arg(25000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
