// The group editing screen rebuilt over 40 members and 10 applications: time and heap
// allocations per rebuild once the entries' pool is warm. The web system is a stand-in that
// holds the listings and answers no look-ups (names stay the ids).
#include "AppTypes.h"
#include "Systems/AppSystems.h"
#include "Systems/Web/PlayFabWebSystem.h"
#include "UI/Accounts/GroupEditView.h"
#include "UI/Accounts/GroupMemberEntry.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/ColorSet.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>
#include <Orvana/UI/UITypes.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

// The replaced operators below pair malloc with free; GCC, seeing only the default pairing
// after inlining, would call it a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Rises with each allocation and is never lowered by a free. Readers use the difference between
// two readings, not the value itself.
std::atomic<long long> g_allocations{0};
}

// Replaces the global operator for the whole program, so library allocations count too. Array
// allocations arrive here through the default operator new[]. A request for 0 bytes becomes 1
// because malloc(0) may return null, which would look like running out of memory.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may call the sized or the unsized form, so both are replaced and both pair with
// malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Orvana::Systems::Web::EntityKeyWrapper;

// The maps are public so that the benchmark can fill them directly. The accessors return their
// addresses, so entries added after start-up are seen without another call to this class.
class ListedWeb : public Orvana::Systems::Web::PlayFabWebSystem {
public:
    void Initialize() override {}
    bool IsLoggedIn() const override { return true; }
    const Orvana::Systems::Web::GroupMap* Groups() const override { return &groups; }
    const Orvana::Systems::Web::IncomingApplicationMap* IncomingApplications() const override {
        return &incoming;
    }
    void GetMemberName(const std::string&) override {}
    void GetGroupMembersChained(const EntityKeyWrapper&) override {}

    Orvana::Systems::Web::GroupMap groups;
    Orvana::Systems::Web::IncomingApplicationMap incoming;
};

// Builds an entity whose two ids share one number: Person(3) has the key TP100003 and the master
// account MP100003. Adding 100000 keeps the ids the same length for the small numbers used here.
PlayFab::GroupsModels::EntityWithLineage Person(int i) {
    PlayFab::GroupsModels::EntityWithLineage e;
    e.Key.Id = "TP" + std::to_string(100000 + i);
    e.Key.Type = "title_player_account";
    e.Lineage["master_player_account"] = {"MP" + std::to_string(100000 + i), "master_player_account"};
    return e;
}

void BM_GroupScreenRebuild(benchmark::State& state) {
    Orvana::Runtime::Reset();
    Orvana::RegisterCoreTypes();
    Orvana::UI::RegisterUITypes();
    Orvana::App::RegisterAppTypes();
    // Registered before AppSystems::Init, because the asset written below names this class in its
    // $type.
    Orvana::TypeBuilder<ListedWeb>("ListedWeb");
    auto content = std::filesystem::temp_directory_path() / "orvana-group-bench";
    std::filesystem::create_directories(content / "Resources");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Init runs.
    std::ofstream(content / "Resources" / "AppSystems.asset") << R"({"type": "AppSystems",
        "WebSystem": {"$type": "ListedWeb"}})";
    Orvana::Resources::SetContentRoot(content);
    // Fonts come from the real content folder, as the temporary content root holds just the asset
    // and the preferences.
    Orvana::UI::Text::SetFontFolder(std::string(ORVANA_CONTENT_DIR) + "/Fonts");
    Orvana::Platform::Preferences::SetShared(
        std::make_unique<Orvana::Platform::Preferences>(content / "prefs.json"));
    Utils::SetModuleColorSetSource([]() -> Utils::ColorSet* { return nullptr; });
    Orvana::Systems::AppSystems::Init();
    auto* systems = Orvana::Systems::AppSystems::Instance();
    // Gives null both when there is no AppSystems instance and when its web system is some other
    // class, so one check below covers both.
    auto* web = systems ? dynamic_cast<ListedWeb*>(systems->WebSystem.get()) : nullptr;
    if (!web) {
        state.SkipWithError("no registry");
        return;
    }
    const EntityKeyWrapper group("GROUP00001");
    Orvana::Systems::Web::GroupDataSet record;
    record.GroupID = group;
    record.GroupName = "Physics 7B (1234)";
    record.IsLocalAdmin = true;
    // Members starts without a value and has to be given an empty list before the loop reaches
    // through it.
    record.Members.emplace();
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
        record.Members->push_back(Person(i));
    web->groups.set(group, record);
    for (int i = 0; i < static_cast<int>(state.range(1)); ++i) {
        PlayFab::GroupsModels::GroupApplication a;
        // Applicants are numbered from 1000 and members from 0, so with 40 members and 10
        // applications the ids run TP100000 to TP100039 and TP101000 to TP101009, with no person
        // in both lists.
        a.Entity = Person(1000 + i);
        web->incoming[group].push_back(a);
    }

    Orvana::Scene* scene = Orvana::SceneManager::CreateScene("Bench");
    Orvana::SceneManager::SetActiveScene(scene);
    Orvana::SceneObject* root = scene->CreateRoot("Canvas");
    root->AddComponent<Orvana::UI::Canvas>();
    Orvana::SceneObject* screen = Orvana::SceneObject::Create("GroupEdit", root);
    Orvana::SceneObject* list = Orvana::SceneObject::Create("Members", screen);
    Orvana::SceneObject* t = Orvana::SceneObject::Create("MemberTemplate", list);
    auto* name = Orvana::SceneObject::Create("Name", t)->AddComponent<Orvana::UI::Text>();
    // Adds a child with an image and a button to the template and returns a reference for the
    // entry's fields.
    auto button = [&](const char* n) {
        Orvana::SceneObject* o = Orvana::SceneObject::Create(n, t);
        o->AddComponent<Orvana::UI::Image>();
        return Orvana::Ref<Orvana::UI::Button>(o->AddComponent<Orvana::UI::Button>());
    };
    // The template is switched off before the entry component is added and its references are
    // filled in.
    t->SetActive(false);
    auto* entry = t->AddComponent<Orvana::UI::Accounts::GroupMemberEntry>();
    entry->Name = Orvana::Ref<Orvana::UI::Text>(name);
    entry->Accept = button("Accept");
    entry->Decline = button("Decline");
    entry->Kick = button("Remove");
    auto* view = screen->AddComponent<Orvana::UI::Accounts::GroupEditView>();
    view->Template = Orvana::Ref<Orvana::UI::Accounts::GroupMemberEntry>(entry);
    view->Root = Orvana::Ref<Orvana::SceneObject>(list);
    // Template and Root are set before the group is opened, as the view needs them to build its
    // entries.
    view->OpenGroup(group);
    // Warm-up: the pool holds every entry after the first rebuilds.
    for (int i = 0; i < 3; ++i)
        view->Refresh();
    long long allocations = 0;
    for (auto _ : state) {
        // The two readings enclose just Refresh, so allocations made elsewhere in the loop stay
        // out of the sum. Relaxed order is enough because the counter guards no other data.
        const long long before = g_allocations.load(std::memory_order_relaxed);
        view->Refresh();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    // Comes to 50 for 40 members and 10 applications when each has its own entry, which shows that
    // the timed rebuild covered the full lists.
    state.counters["entries"] = static_cast<double>(view->Regulars().size() + view->Applications().size());
    // The sum is averaged over the iterations: 600 allocations in 200 rebuilds give 3. The lower
    // bound of 1 keeps the divisor from being zero.
    state.counters["allocs_per_rebuild"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<long long>(1, state.iterations()));
    Orvana::Runtime::Reset();
}
BENCHMARK(BM_GroupScreenRebuild)->Args({40, 10})->Unit(benchmark::kMicrosecond);

} // namespace
