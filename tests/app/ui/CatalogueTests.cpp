// The editing catalogue's entries and the page list on a registry without a backend: no group
// is current, so modules and pages switch only on and the local file keeps the flags.
#include "UiTestSupport.h"

#include "Data/Module/ModuleData.h"
#include "Data/ModuleIDSet.h"
#include "Data/Page/PageData.h"
#include "Data/PageIDSet.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "Systems/EditMode/IEditModeSystem.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/EditMode/ModuleEntry.h"
#include "UI/EditMode/PageEntry.h"
#include "UI/EditMode/PageListView.h"
#include "UI/EditMode/SetChapterTextProperties.h"
#include "UI/EditMode/UpdateModificationsButton.h"
#include "UI/PlayMode/PlaymodeController.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/LocalizedText.h>
#include <Orvana/UI/Selectables.h>

using namespace OrvanaAppTest;
using namespace Orvana::UI::EditMode;
using Orvana::Ref;

namespace {

// Fixture for the tests below. SetUp writes two modules and four pages as assets, then builds the
// registry over them. The helpers build their scene objects switched off, fill in the references
// and only then activate, because the components under test do their work on activation.
class Catalogue : public UiTest {
protected:
    // The assets have to be on disk before AppSystems::Init, which builds the registry from
    // AppSystems.asset. New content for a test belongs above that call.
    void SetUp() override {
        UiTest::SetUp();
        // Optics: Lens (12), a hidden note, Mirror (5), Prism (8, off). Waves: no pages.
        WriteContent("Resources/Modules/Optics.asset", R"({"type": "ModuleData", "IsEnabled": true,
            "Title": "Optics/Title", "Description": "Optics/Description", "Pages": [
            {"$asset": "Pages/Lens"}, {"$asset": "Pages/Note"}, {"$asset": "Pages/Mirror"}, {"$asset": "Pages/Prism"}]})");
        // IsEnabled and Pages are left out on purpose: the tests take Waves as a module that
        // starts off and has an empty page list.
        WriteContent("Resources/Modules/Waves.asset", R"({"type": "ModuleData", "Title": "Waves/Title"})");
        WriteContent("Resources/Pages/Lens.asset", R"({"type": "DefaultPageData", "Title": "Lens"})");
        WriteContent("Resources/Pages/Note.asset", R"({"type": "HiddenPageData", "Title": "Note"})");
        WriteContent("Resources/Pages/Mirror.asset", R"({"type": "DefaultPageData", "Title": "Mirror"})");
        WriteContent("Resources/Pages/Prism.asset", R"({"type": "DefaultPageData", "Title": "Prism"})");
        // These are the ids used throughout: 3 is Optics and 7 is Waves. SetCurrentModule, Module
        // and MakeEntry all take them.
        WriteContent("Resources/ModuleIDSet.asset", R"({"type": "ModuleIDSet", "Entries": [
            [3, {"$asset": "Modules/Optics"}], [7, {"$asset": "Modules/Waves"}]]})");
        // Note has no id here although Optics lists it, so the id set holds three pages while the
        // module has four. Ids are not list positions: Prism has id 8 but is entry 3 of the page
        // list.
        WriteContent("Resources/PageIDSet.asset", R"({"type": "PageIDSet", "Entries": [
            [12, {"$asset": "Pages/Lens"}], [5, {"$asset": "Pages/Mirror"}], [8, {"$asset": "Pages/Prism"}]]})");
        WriteContent("Resources/AppSystems.asset", R"({"type": "AppSystems",
            "DataSystem": {"$type": "DataSystem"}, "EditModeSystem": {"$type": "EditModeSystem"},
            "SaveSystem": {"$type": "SaveSystem", "SavePath": "PersistentDataPath"},
            "Serializer": {"$type": "DataSerializer"}, "Deserializer": {"$type": "DataDeserializer"}})");
        Orvana::Systems::AppSystems::Init();
        systems = Orvana::Systems::AppSystems::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use systems
        // without checking it again.
        ASSERT_NE(systems, nullptr) << Orvana::Resources::LastError();
    }
    // Looks the module up in the shared id set, so a flag changed through this pointer is the same
    // flag the entries read.
    Orvana::Data::Module::ModuleData* Module(int id) {
        return Orvana::Data::ModuleIDSet::Instance()->EntryOf(id);
    }

    // An editing entry with its switch, check mark and two click-out objects.
    ModuleEntry* MakeEntry(int moduleId, bool authoredOn) {
        Orvana::SceneObject* o = Make("Entry" + std::to_string(moduleId));
        auto* toggle = Make("Switch", o)->AddComponent<Orvana::UI::Toggle>();
        // Sets the authored state without raising OnValueChanged. A tick that disagrees with the
        // module's flag therefore stays in place until the entry wakes up.
        toggle->SetIsOnWithoutNotify(authoredOn);
        auto* title = Make("Title", o);
        title->AddComponent<Orvana::UI::Text>();
        auto* term = title->AddComponent<Orvana::UI::LocalizedText>();
        Orvana::SceneObject* tick = Make("Tick", o);
        Orvana::SceneObject* clickout = Make("Clickout", o);
        // Starts hidden, so that a later active state can only come from expanding the entry.
        clickout->SetActive(false);
        // Off before ModuleEntry is added, so the entry does not wake up with Module, Toggle and
        // the other references still empty.
        o->SetActive(false);
        auto* entry = o->AddComponent<ModuleEntry>();
        entry->Module = Ref<Orvana::Data::Module::ModuleData>(Module(moduleId));
        entry->Title = {Ref<Orvana::UI::LocalizedText>(term)};
        entry->Toggle = Ref<Orvana::UI::Toggle>(toggle);
        entry->Checkmark = Ref<Orvana::SceneObject>(tick);
        entry->Clickouts = {Ref<Orvana::SceneObject>(clickout)};
        // Connects the switch to the entry as a scene would. It must happen before activation,
        // since the test with Waves relies on the notification sent then reaching OnToggle.
        toggle->OnValueChanged.Add([entry](bool v) { entry->OnToggle(v); });
        o->SetActive(true);
        return entry;
    }

    // A page list whose entries carry a hide toggle and a struck-through title while off.
    struct List {
        // Raw pointers into the scene built by MakeList; the struct owns nothing and is copied
        // freely.
        PageListView* view = nullptr;
        Orvana::UI::Content::ContentWindowView* window = nullptr;
        Orvana::UI::ToggleGroup* group = nullptr;
        Orvana::SceneObject* root = nullptr;
    };
    // Returns with the root active and the list object still off. Entries are made when the list
    // opens, so the caller can first choose the current module and page flags, then activate the
    // view's object.
    List MakeList() {
        List l;
        Orvana::SceneObject* root = Make("Pages");
        l.root = root;
        root->SetActive(false);
        l.window = Make("Window", root)->AddComponent<Orvana::UI::Content::ContentWindowView>();
        Orvana::SceneObject* listObject = Make("List", root);
        l.group = listObject->AddComponent<Orvana::UI::ToggleGroup>();
        Orvana::SceneObject* t = Make("Entry", listObject);
        auto* main = Make("Body", t)->AddComponent<Orvana::UI::Toggle>();
        auto* hide = Make("Shown", t)->AddComponent<Orvana::UI::Toggle>();
        Orvana::SceneObject* titleObject = Make("Title", t);
        auto* text = titleObject->AddComponent<Orvana::UI::Text>();
        auto* term = titleObject->AddComponent<Orvana::UI::LocalizedText>();
        auto* chapter = titleObject->AddComponent<SetChapterTextProperties>();
        chapter->TextMesh = Ref<Orvana::UI::Text>(text);
        chapter->Localize = Ref<Orvana::UI::LocalizedText>(term);
        chapter->DisabledAlpha = 0.25f;
        // The template stays inactive, since it serves as the pattern for the entries and is not
        // one of the pages shown.
        t->SetActive(false);
        auto* entry = t->AddComponent<PageEntry>();
        entry->MainToggle = Ref<Orvana::UI::Toggle>(main);
        entry->Toggle = Ref<Orvana::UI::Toggle>(hide);
        entry->Title = Ref<Orvana::UI::LocalizedText>(term);
        entry->SetChapterText = Ref<SetChapterTextProperties>(chapter);
        l.view = listObject->AddComponent<PageListView>();
        l.view->ContentWindow = Ref<Orvana::UI::Content::ContentWindowView>(l.window);
        l.view->Group = Ref<Orvana::UI::ToggleGroup>(l.group);
        l.view->DefaultTemplate = Ref<PageEntry>(entry);
        // The list goes off before the root comes on. In the other order the view would open here,
        // before the test has chosen a module.
        listObject->SetActive(false);
        root->SetActive(true);
        return l;
    }
    // Uses at(), so an index past the end throws and fails the test instead of reading beyond the
    // entries.
    static PageEntry* EntryAt(const List& l, std::size_t i) { return l.view->Entries().at(i).Get(); }
    // Binds the clone's toggles the way the authored template does.
    static void Bind(const List& l) {
        // Call it once the list has opened, because there are no entries before that, and once per
        // set of entries, because each call adds another listener. The captured pointers stay good
        // over a reopening, as entries return to the pool.
        for (const auto& e : l.view->Entries()) {
            PageEntry* entry = e.Get();
            entry->MainToggle->OnValueChanged.Add([entry](bool v) { entry->OnClick(v); });
            entry->Toggle->OnValueChanged.Add([entry](bool v) { entry->OnToggle(v); });
        }
    }

    Orvana::Systems::AppSystems* systems = nullptr;
};

// Follows the flag both ways: from the switch through OnToggle to the module, and from the data
// system's load event back to the switch and check mark.
TEST_F(Catalogue, EntriesFollowTheFlagsAndWithoutAGroupAModuleOnlySwitchesOn) {
    ModuleEntry* optics = MakeEntry(3, true);
    // Authored ticked over a module that is off: the notified toggle switches it on (and saves).
    ModuleEntry* waves = MakeEntry(7, true);
    EXPECT_EQ(optics->Title[0]->Term(), "Optics/Title");
    EXPECT_TRUE(Module(7)->IsEnabled);
    EXPECT_TRUE(waves->Toggle->IsOn());
    EXPECT_TRUE(waves->Checkmark->ActiveSelf());

    // Unticking without a current group: the tick comes straight back.
    optics->Toggle->SetIsOn(false);
    // SetIsOn(false) notified OnToggle(false), which refused the change: the flag is still true
    // and both the switch and the check mark are put back to match it.
    EXPECT_TRUE(Module(3)->IsEnabled);
    EXPECT_TRUE(optics->Toggle->IsOn());
    EXPECT_TRUE(optics->Checkmark->ActiveSelf());

    // A reload of the flags (the local file says only Waves) restyles every entry, without
    // going through the edit mode system.
    Module(3)->IsEnabled = false;
    // The flag was written directly, so nothing has been restyled until this event is raised by
    // hand. The flag must still be false afterwards, which shows that the restyle did not write
    // back to the module.
    systems->DataSystem->OnLoadModuleData().Invoke();
    EXPECT_FALSE(optics->Toggle->IsOn());
    EXPECT_FALSE(optics->Checkmark->ActiveSelf());
    EXPECT_FALSE(Module(3)->IsEnabled);

    // Expanding moves the entry above its neighbours and shows the click-outs; a second click collapses.
    optics->OnClick();
    EXPECT_TRUE(optics->isOn);
    EXPECT_TRUE(optics->Clickouts[0]->ActiveSelf());
    // Optics was made before Waves and so started at the lower index; a higher one shows that the
    // click moved it. Later siblings are drawn on top.
    EXPECT_GT(optics->GetSceneObject()->SiblingIndex(), waves->GetSceneObject()->SiblingIndex());
    optics->OnClick();
    EXPECT_FALSE(optics->isOn);
    EXPECT_FALSE(optics->Clickouts[0]->ActiveSelf());
}

TEST_F(Catalogue, ThePageListShowsEveryPageSelectsTheFirstAndStrikesOutPagesThatAreOff) {
    // Module and page flag are set before the list opens, because the entries are built and styled
    // at activation.
    systems->DataSystem->SetCurrentModule(3);
    Orvana::Data::PageIDSet::Instance()->EntryOf(8)->SetIsEnabled(false);
    List l = MakeList();
    l.view->GetSceneObject()->SetActive(true);
    ASSERT_EQ(l.view->Entries().size(), 4u); // hidden pages included
    // Opened again, the list takes the same entries back from their pool, bound now.
    Bind(l);
    // Kept to compare addresses after the reopening: the same pointer at index 0 means the entry
    // was reused and not cloned again, so the listeners added by Bind are still on it.
    const PageEntry* first = EntryAt(l, 0);
    l.view->GetSceneObject()->SetActive(false);
    l.view->GetSceneObject()->SetActive(true);
    ASSERT_EQ(l.view->Entries().size(), 4u);
    EXPECT_EQ(EntryAt(l, 0), first);
    // This time the toggles are bound, so selecting the first entry reaches OnClick and the window
    // has to show that entry's page.
    EXPECT_EQ(l.window->CurrentPage(), EntryAt(l, 0)->Page());
    EXPECT_TRUE(EntryAt(l, 0)->MainToggle->IsOn());

    auto* lens = EntryAt(l, 0)->SetChapterText.Get();
    auto* prism = EntryAt(l, 3)->SetChapterText.Get();
    EXPECT_TRUE(lens->State());
    EXPECT_FALSE(prism->State());
    EXPECT_FALSE(EntryAt(l, 3)->Toggle->IsOn());
    EXPECT_FLOAT_EQ(prism->TextMesh->GetColor().a, 0.25f);
    // rfind with position 0 matches only at the start, so this is a test for the prefix: the
    // struck-out title must open with the tag.
    EXPECT_EQ(prism->TextMesh->GetText().rfind("<s>", 0), 0u);
    EXPECT_EQ(lens->TextMesh->GetText().find("<s>"), std::string::npos);

    // Out-of-range indices leave the selection; a valid one shows that page.
    l.view->SetToggleAtIndex(-1);
    // Four entries have the indices 0 to 3, so 4 is the first value past the end.
    l.view->SetToggleAtIndex(4);
    EXPECT_TRUE(EntryAt(l, 0)->MainToggle->IsOn());
    l.view->SetToggleAtIndex(2);
    EXPECT_TRUE(EntryAt(l, 2)->MainToggle->IsOn());
    // Both toggles belong to one group, so ticking Mirror at index 2 has to untick Lens.
    EXPECT_FALSE(EntryAt(l, 0)->MainToggle->IsOn());
    EXPECT_EQ(l.window->CurrentPage(), EntryAt(l, 2)->Page());

    // Switching Prism on through its hide toggle restores its style.
    EntryAt(l, 3)->Toggle->SetIsOn(true);
    EXPECT_TRUE(Orvana::Data::PageIDSet::Instance()->EntryOf(8)->IsEnabled());
    EXPECT_TRUE(prism->State());
    EXPECT_FLOAT_EQ(prism->TextMesh->GetColor().a, 1.0f);
    EXPECT_EQ(prism->TextMesh->GetText().find("<s>"), std::string::npos);

    // Reopened for a module without pages: the old entries are released and leave the group.
    std::vector<PageEntry*> old;
    // The pointers are copied first because reopening empties Entries(). The objects themselves
    // live on in the pool and can still be examined.
    for (const auto& e : l.view->Entries())
        old.push_back(e.Get());
    systems->DataSystem->SetCurrentModule(7);
    // Changing the module does not by itself rebuild the open list in this test; closing and
    // opening it does.
    l.view->GetSceneObject()->SetActive(false);
    l.view->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(l.view->Entries().empty());
    for (PageEntry* e : old) {
        EXPECT_TRUE(e->Free());
        EXPECT_FALSE(e->MainToggle->IsOn());
    }
    // A released entry that stayed ticked in the group would still count as its selection when the
    // list is next filled.
    EXPECT_TRUE(l.group->ActiveToggles().empty());
}

// Play mode and the page list share one content window, so moving in either must carry the other
// along. The steps go forward to the last page, then back by way of the list.
TEST_F(Catalogue, PlayModeSkipsPagesThatAreOffAndKeepsThePageListOnThePageShown) {
    systems->DataSystem->SetCurrentModule(3);
    Orvana::Data::PageIDSet::Instance()->EntryOf(8)->SetIsEnabled(false);
    List l = MakeList();
    Orvana::SceneObject* o = l.root;
    // MakeList left the root active. It goes off again so that the controller gets its window,
    // list and buttons before it wakes up.
    o->SetActive(false);
    auto* next = Make("Next", o)->AddComponent<Orvana::UI::Button>();
    auto* prev = Make("Previous", o)->AddComponent<Orvana::UI::Button>();
    auto* play = o->AddComponent<Orvana::UI::PlaymodeController>();
    play->ContentWindow = Ref<Orvana::UI::Content::ContentWindowView>(l.window);
    play->PageListView = Ref<Orvana::Component>(l.view);
    play->NextPageButton.Button = Ref<Orvana::UI::Button>(next);
    play->PrevPageButton.Button = Ref<Orvana::UI::Button>(prev);
    l.view->Controls = Ref<Orvana::UI::PlaymodeController>(play);
    // Has no effect yet, as the parent is off. The list and the controller then come up together
    // when the root is activated.
    l.view->GetSceneObject()->SetActive(true);
    o->SetActive(true);
    Bind(l);
    // Lens, then Mirror (the hidden note skipped); Prism is off: no further page.
    EXPECT_EQ(l.window->CurrentPage()->Title, "Lens");
    EXPECT_FALSE(prev->IsInteractable());
    play->OnForward();
    EXPECT_EQ(l.window->CurrentPage()->Title, "Mirror");
    EXPECT_FALSE(next->IsInteractable());
    EXPECT_TRUE(prev->IsInteractable());
    // The list counts the hidden note, so Mirror is entry 2 here although play mode reaches it in
    // one step from Lens.
    EXPECT_TRUE(EntryAt(l, 2)->MainToggle->IsOn());
    EXPECT_FALSE(EntryAt(l, 0)->MainToggle->IsOn());
    // Called directly and not through the disabled button, so OnForward itself must stop at the
    // last page.
    play->OnForward();
    EXPECT_EQ(l.window->CurrentPage()->Title, "Mirror");
    // Choosing the first page in the list moves play mode back to it.
    EntryAt(l, 0)->SimulateClick();
    EXPECT_EQ(l.window->CurrentPage()->Title, "Lens");
    // Checks the way back from list to controller: its index and both buttons must follow, or the
    // next step forward would start from the wrong page.
    EXPECT_EQ(play->CurrentPageIndex(), 0);
    EXPECT_FALSE(prev->IsInteractable());
    EXPECT_TRUE(next->IsInteractable());
}

TEST_F(Catalogue, ThePublishedTickStaysHiddenWhileSignedOutEvenWithAGroupChosen) {
    // A chosen group alone does not mean a signed-in user; this test sets the first and leaves out
    // the second.
    systems->DataSystem->SetCurrentGroup(Orvana::Systems::Web::EntityKeyWrapper(std::string("G1")));
    Orvana::SceneObject* o = Make("Publish");
    o->SetActive(false);
    Orvana::SceneObject* tick = Make("Tick", o);
    auto* publish = o->AddComponent<UpdateModificationsButton>();
    publish->Tick = Ref<Orvana::SceneObject>(tick);
    o->SetActive(true);
    EXPECT_FALSE(systems->EditModeSystem->IsDirty());
    // The tick object was created active, so being hidden here is the result of the button's
    // activation. Having no unsaved changes is not enough to show it.
    EXPECT_FALSE(tick->ActiveSelf());
    // Calls the completion handler directly: even a finished update must not bring up the tick
    // while signed out.
    publish->UpdateCompleted();
    EXPECT_FALSE(tick->ActiveSelf());
}

} // namespace
