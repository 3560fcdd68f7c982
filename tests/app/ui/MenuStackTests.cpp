/*
 * Drives stacks of menu screens through switching, popups, going back and quitting, and checks
 * which screens are active and what history is left. SwitchTo and PopupTo put a screen up, Back
 * returns to what was there before or quits, and a controller that quits takes its parent one step
 * back. Activation probes count enables and disables, which tells a screen left alone from one
 * hidden and shown again. A second fixture follows Tab, Shift+Tab and Enter along a chain of input
 * fields. A frame runs after the controllers are built and before the checks on them, so that they
 * can find their screens.
 */
#include "UiTestSupport.h"

#include "UI/Menu/ActivateMenu.h"
#include "UI/Menu/BackOnEscape.h"
#include "UI/Menu/KeyboardNavigation.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"

#include <Orvana/Platform/InputEvent.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/InputField.h>

using namespace OrvanaAppTest;
using UI::Menu::Menu;
using UI::Menu::MenuController;

namespace {

class MenuStackTest : public UiTest {
protected:
    struct Screen {
        Menu* menu;
        ActivationProbe* probe;
    };

    void SetUp() override {
        UiTest::SetUp();
        controllerObject = Make("Screens");
        root = Make("Root", controllerObject);
        for (const char* name : {"A", "B", "C", "D"}) {
            auto* object = Make(name, root);
            // Deactivated before the components are added, so the probe's first enable comes from
            // the first SwitchTo and the counts in the tests start from zero.
            object->SetActive(false);
            screens.push_back({object->AddComponent<Menu>(), object->AddComponent<ActivationProbe>()});
        }
        controller = controllerObject->AddComponent<MenuController>();
        controller->_root = Orvana::Ref<Orvana::SceneObject>(root);
        // By the end of this step each of the four screens knows its controller. A screen made
        // later has to be given one through Initialize.
        host.Step();
    }

    Screen& S(int i) { return screens[i]; }
    // Asks the screen object itself and not the root above it, so tests that expect a hidden root
    // check that separately.
    bool Shown(int i) { return S(i).menu->GetSceneObject()->ActiveSelf(); }

    Orvana::SceneObject* controllerObject = nullptr;
    Orvana::SceneObject* root = nullptr;
    MenuController* controller = nullptr;
    std::vector<Screen> screens;
};

TEST_F(MenuStackTest, SetUpFindsInactiveScreensAndSwitchKeepsHistory) {
    for (auto& s : screens)
        EXPECT_EQ(s.menu->Controller(), controller);

    controller->SwitchTo(S(0).menu);
    controller->SwitchTo(S(1).menu);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(S(0).probe->disables, 1);
    // Two switches leave one entry: the first had no current screen to remember, the second stored
    // screen 0.
    ASSERT_EQ(controller->History().size(), 1u);

    controller->Back();
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // One enable came from the first SwitchTo and one from Back.
    EXPECT_EQ(S(0).probe->enables, 2);
    EXPECT_EQ(controller->Current(), S(0).menu);

    // No history left: Back quits and hides the root.
    controller->Back();
    EXPECT_EQ(controller->Current(), nullptr);
    EXPECT_FALSE(root->ActiveSelf());
}

// Switching to the screen already shown hides it and shows it again, taking enables from 1 to 2
// and disables from 0 to 1. It also leaves a history entry, which is why Back lands on the same
// screen and does not quit.
TEST_F(MenuStackTest, SwitchingToTheCurrentScreenRunsItsWorkAgainAndBackReturnsToIt) {
    controller->SwitchTo(S(0).menu);
    controller->SwitchTo(S(0).menu);
    EXPECT_EQ(S(0).probe->enables, 2);
    EXPECT_EQ(S(0).probe->disables, 1);
    EXPECT_TRUE(Shown(0));
    controller->Back();
    EXPECT_EQ(controller->Current(), S(0).menu);
    EXPECT_TRUE(Shown(0));
}

TEST_F(MenuStackTest, ClearEmptiesHistorySoBackQuits) {
    controller->SwitchTo(S(0).menu);
    // The second argument drops the history, screen 0 included, so the following Back has nowhere
    // to return to.
    controller->SwitchTo(S(1).menu, true);
    EXPECT_TRUE(controller->History().empty());
    controller->Back();
    EXPECT_EQ(controller->Current(), nullptr);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

TEST_F(MenuStackTest, PopupKeepsScreenBelowAndStackedPopupsCloseToTheLowerOne) {
    controller->SwitchTo(S(0).menu);
    // Moved to the front of the sibling list first, so that ending up last, where it draws over
    // the others, can only come from PopupTo.
    S(1).menu->GetSceneObject()->SetAsFirstSibling();
    controller->PopupTo(S(1).menu);
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(S(1).menu->GetSceneObject()->SiblingIndex(), root->ChildCount() - 1);

    // One popup: Back leaves the screen beneath as it was, without activating it again.
    controller->Back();
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(S(0).probe->enables, 1);

    // Two popups: closing the upper leaves only the lower one; Refresh hides the screen.
    controller->PopupTo(S(1).menu);
    controller->PopupTo(S(2).menu);
    controller->Back();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // The count covers the whole test: the first popup came and went without hiding screen 0, so
    // its one disable belongs to the stacked pair.
    EXPECT_EQ(S(0).probe->disables, 1);
}

TEST_F(MenuStackTest, AbsentTargetShowsRootAndChangesNothing) {
    controller->SwitchTo(S(0).menu);
    // Hidden by hand so that the null target has something visible to do: it brings the root back,
    // while the current screen and the empty history stay as they were.
    root->SetActive(false);
    controller->SwitchTo(nullptr);
    EXPECT_TRUE(root->ActiveSelf());
    controller->PopupTo(nullptr);
    EXPECT_EQ(controller->Current(), S(0).menu);
    EXPECT_TRUE(controller->History().empty());
}

TEST_F(MenuStackTest, MenuButtonsUseLookupAndNestedQuitBacksParentOnce) {
    auto* outerObject = Make("Outer");
    auto* outerRoot = Make("OuterRoot", outerObject);
    auto* home = Make("Home", outerRoot)->AddComponent<Menu>();
    auto* settings = Make("Settings", outerRoot)->AddComponent<Menu>();
    auto* outer = outerObject->AddComponent<MenuController>();
    outer->_root = Orvana::Ref<Orvana::SceneObject>(outerRoot);
    host.Step();
    // With this link the inner controller's Quit also calls Back on the outer one.
    controller->_parent = Orvana::Ref<MenuController>(outer);
    // The inner controller's screens are under its own object, not the outer one.
    EXPECT_EQ(S(0).menu->Controller(), controller);

    outer->SwitchTo(home);
    // The outer history now holds Home with Settings on top. One Back lands on Home, while a
    // second would quit and leave Current() null, so the check after Quit can tell one step from
    // two.
    outer->SwitchTo(settings);
    // Menu::SwitchTo takes an index into this lookup, not a screen number: entry 1 is S(2).
    S(0).menu->_menuLookup = {Orvana::Ref<Menu>(S(1).menu), Orvana::Ref<Menu>(S(2).menu)};
    controller->SwitchTo(S(0).menu);
    S(0).menu->SwitchTo(1);
    EXPECT_EQ(controller->Current(), S(2).menu);

    // Screen 0 is still in the inner history, but Quit does not fall back to it: it hides the
    // inner screens and the root whatever is stored.
    controller->Quit();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Shown(i)) << i;
    EXPECT_FALSE(root->ActiveSelf());
    // Exactly one Back on the parent: from Settings to Home.
    EXPECT_EQ(outer->Current(), home);
    EXPECT_TRUE(outerRoot->ActiveSelf());

    // A screen without a controller ignores its buttons.
    auto* loose = Make("Loose")->AddComponent<Menu>();
    loose->_menuLookup = {Orvana::Ref<Menu>(home)};
    loose->SwitchTo(0);
    loose->Back();
    EXPECT_EQ(outer->Current(), home);
}

// Tears its screen down as soon as the screen is hidden.
class DestroyWhenHidden : public Orvana::Component {
public:
    // True destroys the object inside the OnDisable call, while the controller is still in the
    // middle of hiding it. False puts the destruction off, so the object survives the call that
    // hid it.
    bool immediate = true;

protected:
    void OnDisable() override {
        if (immediate)
            Orvana::Object::DestroyImmediate(GetSceneObject());
        else
            Orvana::Object::Destroy(GetSceneObject());
    }
};

TEST_F(MenuStackTest, ABackButtonWhoseScreenDestroysItselfOnTheWayOut) {
    Make("EventSystem")->AddComponent<Orvana::UI::EventSystem>();
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        auto* object = Make("Doomed", root);
        object->SetActive(false);
        auto* doomed = object->AddComponent<Menu>();
        // This screen is made after the fixture's step, so it is handed its controller directly.
        doomed->Initialize(controller);
        object->AddComponent<DestroyWhenHidden>()->immediate = immediate;
        auto* back = Make("Back", object)->AddComponent<Orvana::UI::Button>();
        // The persistent listener names its target and method, so a click calls Back on the doomed
        // screen. The button is a child of that screen, so in the immediate case both are
        // destroyed while the button's own click is still being handled.
        back->OnClick.Persistent.push_back({Orvana::Ref<Orvana::Object>(doomed), "Back", {}});
        // Clearing here gives both passes the same start: screen 0 alone, then the doomed screen
        // on top of it.
        controller->SwitchTo(S(0).menu, true);
        controller->SwitchTo(doomed);
        host.Step();
        // A Ref turns false once its object is destroyed, so it can still be asked when the raw
        // pointer must no longer be used.
        Orvana::Ref<Orvana::SceneObject> alive(object);

        Orvana::UI::EventSystem::Click(back->GetSceneObject());
        host.Step();
        EXPECT_FALSE(alive);
        EXPECT_EQ(controller->Current(), S(0).menu);
        EXPECT_TRUE(Shown(0));
        controller->Back(); // nothing left beneath: quits without the destroyed screen
        EXPECT_EQ(controller->Current(), nullptr);
        // The quit just above hid the root, and the next pass needs it visible again.
        root->SetActive(true);
    }
}

TEST_F(MenuStackTest, ActivateMenuOpensFirstScreenAndSingletonNamesController) {
    auto* object = Make("WithActivate");
    auto* r = Make("R", object);
    auto* first = Make("First", r)->AddComponent<Menu>();
    first->GetSceneObject()->SetActive(false);
    auto* c = object->AddComponent<MenuController>();
    c->_root = Orvana::Ref<Orvana::SceneObject>(r);
    object->AddComponent<UI::Menu::ActivateMenu>()->_menuToActivate = Orvana::Ref<Menu>(first);
    auto* single = Make("Single");
    // The holder stays inactive while its component is added and the Controller field is filled
    // in. Instance() is therefore null until activation, and names c from the first moment it is
    // set.
    single->SetActive(false);
    single->AddComponent<UI::Menu::MenuControllerSingleton>()->Controller = Orvana::Ref<MenuController>(c);
    EXPECT_EQ(UI::Menu::MenuControllerSingleton::Instance(), nullptr);
    single->SetActive(true);
    EXPECT_EQ(UI::Menu::MenuControllerSingleton::Instance(), c);
    // ActivateMenu opens its screen during this frame; the test itself never calls SwitchTo.
    host.Step();
    EXPECT_EQ(c->Current(), first);
    EXPECT_TRUE(first->GetSceneObject()->ActiveSelf());
}

class KeyboardNavigationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = Make("Canvas");
        canvas->AddComponent<Orvana::UI::Canvas>();
        // The event system's own Tab navigation stays on: the chain takes Tab from its fields.
        events = Make("EventSystem")->AddComponent<Orvana::UI::EventSystem>();
        for (const char* name : {"Name", "Hidden", "Password"}) {
            auto* o = Make(name, canvas);
            auto* label = Make("Text", o)->AddComponent<Orvana::UI::Text>();
            auto* field = o->AddComponent<Orvana::UI::InputField>();
            field->TextComponent = Orvana::Ref<Orvana::UI::Text>(label);
            fields.push_back(field);
            navs.push_back(o->AddComponent<Orvana::UI::KeyboardNavigation>());
        }
        button = Make("Submit", canvas)->AddComponent<Orvana::UI::Button>();
        button->OnClick.Add([this] { ++submits; });
        // Name leads to Hidden and Hidden to Password, which has no NextElement and so ends the
        // chain. Only forward links are set, and Shift+Tab has to find its way back along the same
        // chain.
        navs[0]->NextElement = Orvana::Ref<Orvana::UI::KeyboardNavigation>(navs[1]);
        navs[1]->NextElement = Orvana::Ref<Orvana::UI::KeyboardNavigation>(navs[2]);
        for (auto* n : navs)
            n->SimulateButton = Orvana::Ref<Orvana::UI::Button>(button);
        host.Step();
    }

    // Key only queues events, so a frame must run before the effect can be checked.
    void Press(Orvana::Platform::EKey key) {
        Key(key);
        host.Step();
    }

    Orvana::UI::EventSystem* events = nullptr;
    std::vector<Orvana::UI::InputField*> fields;
    std::vector<Orvana::UI::KeyboardNavigation*> navs;
    Orvana::UI::Button* button = nullptr;
    int submits = 0;
};

TEST_F(KeyboardNavigationTest, TabSkipsHiddenFieldAndChainEndReleasesFocus) {
    // With the middle field inactive, the first Tab must go from field 0 to field 2. The second
    // Tab leaves the end of the chain with no field focused, and nothing is submitted even though
    // each field has a SimulateButton.
    fields[1]->GetSceneObject()->SetActive(false);
    navs[0]->Activate();
    host.Step();
    EXPECT_TRUE(fields[0]->IsFocused());
    Press(Orvana::Platform::EKey::Tab);
    EXPECT_FALSE(fields[0]->IsFocused());
    EXPECT_TRUE(fields[2]->IsFocused());
    Press(Orvana::Platform::EKey::Tab);
    for (auto* f : fields)
        EXPECT_FALSE(f->IsFocused());
    EXPECT_EQ(submits, 0);
}

TEST_F(KeyboardNavigationTest, ShiftTabGoesBackAndTheRestOfTheScreenKeepsTabNavigation) {
    using Orvana::Platform::EKey;
    using Orvana::Platform::EKeyModifier;
    fields[1]->GetSceneObject()->SetActive(false);
    navs[2]->Activate();
    host.Step();
    ASSERT_TRUE(fields[2]->IsFocused());
    Key(EKey::Tab, EKeyModifier::Shift);
    host.Step();
    EXPECT_FALSE(fields[2]->IsFocused());
    EXPECT_TRUE(fields[0]->IsFocused()) << "back over the hidden field";
    // Outside the chain, Tab and Shift+Tab are the event system's: the button and the fields.
    button->Select();
    host.Step();
    Key(EKey::Tab, EKeyModifier::Shift);
    host.Step();
    EXPECT_TRUE(fields[2]->IsFocused());
    button->Select();
    host.Step();
    // Submit was added to the canvas last, so Tab has to wrap round to Name, while Shift+Tab above
    // went to Password, the field just before it.
    Press(EKey::Tab);
    EXPECT_TRUE(fields[0]->IsFocused()) << "wraps round to the first field";
}

TEST_F(KeyboardNavigationTest, EnterSubmitsEvenWhenButtonNotInteractableButOtherEndsDoNot) {
    // A disabled button still counts a submit from Enter, so this path does not depend on the
    // button being interactable.
    button->SetInteractable(false);
    // Connects the field's end-of-edit event to the chain by hand. The Tab tests leave it out; the
    // Enter cases here are set up with it.
    fields[0]->OnEndEdit.Add(navs[0], &Orvana::UI::KeyboardNavigation::OnEndEdit);
    navs[0]->Activate();
    host.Step();
    Press(Orvana::Platform::EKey::Return);
    EXPECT_EQ(submits, 1);
    // Enter ended the edit, so the field needs activating again before the next way of ending it
    // is tried.
    navs[0]->Activate();
    host.Step();
    Press(Orvana::Platform::EKey::KeypadEnter);
    EXPECT_EQ(submits, 2);
    // Ending the edit without Enter does not submit.
    navs[0]->Activate();
    host.Step();
    // Ends the edit from code with no key pressed, so the count must stay at 2.
    fields[0]->DeactivateInputField();
    host.Step();
    EXPECT_EQ(submits, 2);
}

TEST_F(MenuStackTest, EscapeGoesBackInTheInnermostShownControllerButKeepsTheMainMenu) {
    // D holds an inner controller with two screens of its own.
    Orvana::SceneObject* d = S(3).menu->GetSceneObject();
    auto* inner = d->AddComponent<MenuController>();
    // Lets an inner controller with no history left pass the step on to the outer one.
    inner->_parent = Orvana::Ref<MenuController>(controller);
    std::vector<Menu*> innerMenus;
    for (const char* name : {"D1", "D2"}) {
        auto* object = Make(name, d);
        object->SetActive(false);
        innerMenus.push_back(object->AddComponent<Menu>());
    }
    auto* escape = controllerObject->AddComponent<UI::Menu::BackOnEscape>();
    Make("EventSystem")->AddComponent<Orvana::UI::EventSystem>();
    host.Step();
    controller->SwitchTo(S(0).menu);
    // Calling controller->Back() at this point would quit and hide the root. GoBack returns false
    // instead and leaves the main menu up.
    EXPECT_FALSE(escape->GoBack()); // the main menu, nothing before it
    EXPECT_TRUE(Shown(0));

    // Sets up two levels: the outer controller shows D with A before it, and the inner one shows
    // D1 with D2 as a popup. Escape closes only D2. The next GoBack finds nothing more in the
    // inner history and takes the outer controller from D to A.
    controller->SwitchTo(S(3).menu);
    inner->SwitchTo(innerMenus[0]);
    inner->PopupTo(innerMenus[1]);
    Key(Orvana::Platform::EKey::Escape);
    host.Step();
    EXPECT_FALSE(innerMenus[1]->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(innerMenus[0]->GetSceneObject()->ActiveSelf());
    // The inner history runs out: its parent goes back to the main menu.
    EXPECT_TRUE(escape->GoBack());
    EXPECT_FALSE(Shown(3));
    EXPECT_TRUE(Shown(0));
}

} // namespace
