/*
 * Drives small object trees through creation, activation, reparenting and destruction, then
 * compares the calls that reached their components with an exact expected order. Recorder
 * components append "Object.Call" strings to the shared g_calls list, so tests clear it where the
 * entries from their own setup would get in the way. Awake, OnEnable and OnDisable arrive
 * synchronously inside AddComponent and SetActive, while Start, Update and LateUpdate need
 * host.Step. Helper components that toggle or destroy objects from inside their own callbacks
 * check that a walk already under way copes with the change. Event handlers and rect geometry are
 * covered here too.
 */
#include "TestSupport.h"

#include "Orvana/Core/Log.h"
#include "Orvana/Core/Scene.h"
#include "Orvana/Core/SceneManager.h"
#include "Orvana/Core/Serialization.h"

using namespace Orvana;
using namespace OrvanaTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public RuntimeTest {};

TEST_F(LifecycleTest, CallsRunInOrderAcrossFrames) {
    SceneManager::CreateScene("S");
    auto* a = SceneObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_THAT(g_calls, ElementsAre("A.Awake", "A.OnEnable"));
    g_calls.clear();
    // Start is held back until the first frame and runs once, so two frames give one Start but two
    // pairs of Update and LateUpdate.
    host.Step(2);
    EXPECT_THAT(g_calls, ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"));
    g_calls.clear();
    Object::DestroyImmediate(a);
    EXPECT_THAT(g_calls, ElementsAre("A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, NeverActiveObjectGetsNoAwakeAndNoDestroyCall) {
    SceneManager::CreateScene("S");
    auto* a = SceneObject::Create("A");
    // Deactivating before the component is added means Awake never falls due. OnDestroy is paired
    // with Awake, so destroying the object later is silent as well.
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    host.Step();
    EXPECT_THAT(g_calls, IsEmpty());
    EXPECT_FALSE(r->AwakeCalled());
    Object::DestroyImmediate(a);
    EXPECT_THAT(g_calls, IsEmpty());
}

// Adding the component gives Awake and the first OnEnable, and hiding and showing P gives the next
// pair. Once C is switched off itself, hiding P changes nothing for it, so no extra OnDisable
// appears. The last OnEnable comes when C and P are both active again, which makes six entries.
TEST_F(LifecycleTest, AwakeOnceEnableOnEveryHierarchyChange) {
    SceneManager::CreateScene("S");
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    parent->SetActive(true);
    child->SetActive(false);
    parent->SetActive(false);
    child->SetActive(true); // parent still inactive: nothing
    parent->SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.OnDisable",
                                     "C.OnEnable"));
}

TEST_F(LifecycleTest, ActivationIsTopDownAndDeactivationBottomUp) {
    SceneManager::CreateScene("S");
    auto* root = SceneObject::Create("R");
    root->SetActive(false);
    auto* a = SceneObject::Create("A", root);
    auto* b = SceneObject::Create("B", root);
    root->AddComponent<Recorder>();
    a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    // One call wakes the whole tree: each object gets Awake and OnEnable before the walk moves on,
    // parent first and siblings in order. Deactivation is the exact reverse, so a child's
    // OnDisable runs before its parent's.
    root->SetActive(true);
    EXPECT_THAT(g_calls,
                ElementsAre("R.Awake", "R.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    g_calls.clear();
    root->SetActive(false);
    EXPECT_THAT(g_calls, ElementsAre("B.OnDisable", "A.OnDisable", "R.OnDisable"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    SceneManager::CreateScene("S");
    auto* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    // Awake and OnEnable already ran inside AddComponent, but Start still waits for a frame in
    // which the component is enabled. That is why it turns up after the later OnEnable.
    r->SetEnabled(false);
    g_calls.clear();
    host.Step();
    EXPECT_THAT(g_calls, ElementsAre());
    r->SetEnabled(true);
    host.Step();
    EXPECT_THAT(g_calls, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, RefTestsFalseOnceDestroyedAndDeferredDestroyWaitsForFrameEnd) {
    SceneManager::CreateScene("S");
    auto* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Ref<SceneObject> objRef(a);
    Ref<Recorder> compRef(r);
    int id = a->GetInstanceID();
    // Destroy marks the object and leaves it usable until the frame ends, so the Ref still tests
    // true here. After the step the test asks through the Refs and the saved id, not through the
    // raw pointers.
    Object::Destroy(a);
    EXPECT_TRUE(objRef);
    EXPECT_TRUE(a->IsDestroyPending());
    host.Step();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(Object::FindByInstanceID(id), nullptr);
    // Start ran in that frame (the object was still there), then it went.
    EXPECT_EQ(g_calls.back(), "A.OnDestroy");
}

class SelfDestroyer : public Component {
public:
    // True removes the object while its own Update is still on the stack; false leaves it in place
    // until the frame ends.
    bool immediate = false;

protected:
    void Update() override {
        if (immediate)
            DestroyImmediate(GetSceneObject());
        else
            Destroy(GetSceneObject());
    }
};

TEST_F(LifecycleTest, ObjectDestroyingItselfDuringUpdateDoesNotBreakThePass) {
    SceneManager::CreateScene("S");
    for (bool immediate : {false, true}) {
        auto* a = SceneObject::Create("A");
        a->AddComponent<SelfDestroyer>()->immediate = immediate;
        // B is created after A, so a recorded B.Update shows that the pass carried on past the
        // object that vanished.
        auto* b = SceneObject::Create("B");
        b->AddComponent<Recorder>();
        Ref<SceneObject> ra(a);
        g_calls.clear();
        host.Step();
        EXPECT_FALSE(ra);
        EXPECT_THAT(g_calls, ::testing::Contains("B.Update"));
        // Removing B keeps the next turn from finding an older recorder that could supply
        // "B.Update" in its place.
        Object::DestroyImmediate(b);
    }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneManager::CreateScene("S");
    auto* a = SceneObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    // Destroying one component runs its OnDisable and OnDestroy at once, while its object stays
    // alive and merely stops returning it from GetComponent.
    Object::DestroyImmediate(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_THAT(g_calls, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    SceneManager::CreateScene("S");
    auto* p = SceneObject::Create("P");
    auto* a = SceneObject::Create("a", p);
    auto* b = SceneObject::Create("b", p);
    auto* c = SceneObject::Create("c", p);
    // Moving c to the front turns a, b, c into c, a, b, so b shifts from index 1 to 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Child(0), c);
    EXPECT_EQ(p->Child(1), a);
    EXPECT_EQ(b->SiblingIndex(), 2);
    auto* q = SceneObject::Create("Q");
    q->SetActive(false);
    a->AddComponent<Recorder>();
    g_calls.clear();
    // Q is inactive, so the move makes a inactive in the hierarchy and its Recorder gets OnDisable
    // without any SetActive call on a. P drops from three children to two.
    a->SetParent(q);
    EXPECT_THAT(g_calls, ElementsAre("a.OnDisable"));
    EXPECT_EQ(p->ChildCount(), 2);
    EXPECT_EQ(q->Find("a"), a);
    EXPECT_EQ(a->Path(), "Q/a");
    // A cycle is refused.
    LogCapture log;
    // a is already a child of Q, so this would close a loop. The call logs an error and leaves Q a
    // root.
    q->SetParent(a);
    EXPECT_EQ(q->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
}

TEST_F(LifecycleTest, EventHandlerIdentityAndSnapshot) {
    struct Listener {
        int hits = 0;
        void On(int) { ++hits; }
    } l1, l2;
    Event<int> e;
    // The same listener and method may be added twice, and both entries are called. Remove takes
    // out one entry: on the second Invoke l1 goes from 2 hits to 3, while l2 goes from 1 to 2.
    e.Add(&l1, &Listener::On);
    e.Add(&l1, &Listener::On);
    e.Add(&l2, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(l1.hits, 2);
    e.Remove(&l1, &Listener::On);
    e.Invoke(1);
    EXPECT_EQ(l1.hits, 3);
    EXPECT_EQ(l2.hits, 2);
    // A handler added during a call runs from the next call.
    int late = 0;
    // The token is the handle for removing a lambda, which has no object and method to match on.
    // Taking the outer handler out before the last Invoke stops it from adding another inner one.
    int token = e.Add([&](int) { e.Add([&](int) { ++late; }); });
    e.Invoke(0);
    EXPECT_EQ(late, 0);
    e.Remove(token);
    e.Invoke(0);
    EXPECT_EQ(late, 1);
}

TEST_F(LifecycleTest, TransformRectFollowsAnchors) {
    SceneManager::CreateScene("S");
    auto* p = SceneObject::Create("P");
    p->GetTransform().SetSizeDelta({400, 200});
    auto* c = SceneObject::Create("C", p);
    auto& t = c->GetTransform();
    // Anchors at opposite corners stretch the child over P, so its size is P's size plus the
    // delta: 400 - 20 = 380 and 200 - 20 = 180.
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({-20, -20});
    EXPECT_EQ(t.Size(), Vector2(380, 180));
    // This sets the final width whatever the anchors span, so the result is 100 and not 400 + 100.
    t.SetSizeWithCurrentAnchors(Transform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(t.Size().x, 100);
    t.SetAnchors({0, 1}, {0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta({50, 30});
    // With anchors and pivot all at the top left, the position is the offset between the two
    // top-left corners: -200 + 10 = -190 and 100 - 10 = 90. Adding the width 50 and subtracting
    // the height 30 gives (-140, 60), so corner 1 is top left and corner 3 bottom right.
    t.SetAnchoredPosition({10, -10});
    Vector3 corners[4];
    t.GetWorldCorners(corners);
    // Parent is centred on its pivot: its top-left corner is (-200, 100).
    EXPECT_FLOAT_EQ(corners[1].x, -190);
    EXPECT_FLOAT_EQ(corners[1].y, 90);
    EXPECT_FLOAT_EQ(corners[3].x, -140);
    EXPECT_FLOAT_EQ(corners[3].y, 60);
}

} // namespace

namespace {

// Shows or hides another object from inside its own enable and disable calls.
class Toggler : public Component {
public:
    Ref<SceneObject> Target;

protected:
    // The target's whole walk runs inside this call, before the outer walk reaches its own next
    // component.
    void OnEnable() override {
        if (Target) Target->SetActive(true);
    }
    void OnDisable() override {
        if (Target) Target->SetActive(false);
    }
};

TEST_F(LifecycleTest, ActivationStartedFromAHandlerNestsInsideTheOuterWalk) {
    SceneManager::CreateScene("S");
    auto* other = SceneObject::Create("O");
    other->SetActive(false);
    SceneObject::Create("O1", other)->AddComponent<Recorder>();
    SceneObject::Create("O2", other)->AddComponent<Recorder>();
    auto* root = SceneObject::Create("R");
    root->SetActive(false);
    // Toggler goes on before Recorder, and components are woken and enabled one at a time, so O1
    // and O2 are finished before R.Awake. Shutdown visits the components in reverse: R's Recorder
    // goes first, then Toggler takes down O2 and O1.
    root->AddComponent<Toggler>()->Target = other;
    root->AddComponent<Recorder>();
    SceneObject::Create("A", root)->AddComponent<Recorder>();
    SceneObject::Create("B", root)->AddComponent<Recorder>();
    root->SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("O1.Awake", "O1.OnEnable", "O2.Awake", "O2.OnEnable", "R.Awake",
                                     "R.OnEnable", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
    g_calls.clear();
    root->SetActive(false);
    EXPECT_THAT(g_calls,
                ElementsAre("B.OnDisable", "A.OnDisable", "R.OnDisable", "O2.OnDisable", "O1.OnDisable"));
}

} // namespace

namespace {

class SelfDestroyingOnAwake : public Component {
protected:
    void Awake() override { Object::DestroyImmediate(GetSceneObject()); }
};

TEST_F(LifecycleTest, AddingAComponentWhoseAwakeDestroysItsObjectReturnsNull) {
    SceneManager::CreateScene("S");
    // Held as a Ref because the object is already destroyed when AddComponent returns, and a Ref
    // can still be tested then.
    Ref<SceneObject> object = SceneObject::Create("Doomed");
    EXPECT_EQ(object->AddComponent<SelfDestroyingOnAwake>(), nullptr);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, ActivationStopsWhenTheLastComponentDestroysItsObject) {
    // The object has children, so the walk would go on to them after its components.
    WriteFile("Scenes/S.scene", R"({"objects": [{"name": "Doomed", "components": [{"type": "Recorder"},
        {"type": "SelfDestroyingOnAwake"}], "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]}]})");
    // The scene file names this type, so it has to be registered before LoadScene runs.
    TypeBuilder<SelfDestroyingOnAwake>("SelfDestroyingOnAwake").Base<Component>();
    // Doomed's Recorder is fully enabled before the next component's Awake destroys the object, so
    // it gets a matching OnDisable and OnDestroy. Child gets no calls, and the scene still loads,
    // with no roots left.
    Scene* scene = SceneManager::LoadScene("S");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->RootCount(), 0);
    EXPECT_THAT(g_calls,
                ElementsAre("Doomed.Awake", "Doomed.OnEnable", "Doomed.OnDisable", "Doomed.OnDestroy"));
}

} // namespace

namespace {

// Components without per-frame work leave the per-frame list; one with either call keeps both.
struct OnlyLate : Orvana::Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};
struct OnlyUpdate : Orvana::Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct Neither : Orvana::Component {};

TEST(FrameCalls, AComponentWithOnlyOneOfUpdateAndLateUpdateKeepsGettingItAcrossReenabling) {
    // This is a plain TEST without the fixture, so it resets the runtime itself at both ends.
    Orvana::Runtime::Reset();
    Orvana::SceneManager::CreateScene("S");
    auto* o = Orvana::SceneObject::Create("A");
    auto* late = o->AddComponent<OnlyLate>();
    auto* update = o->AddComponent<OnlyUpdate>();
    o->AddComponent<Neither>();
    Orvana::HeadlessHost host(0.1f);
    host.Step(5);
    EXPECT_GE(late->late, 4);
    EXPECT_GE(update->updates, 4);
    // No frame runs between the two calls, so the components leave and rejoin the per-frame list
    // back to back. The exact count afterwards catches both mistakes: a lost entry would add 0 in
    // three frames, a doubled one 6.
    o->SetActive(false);
    o->SetActive(true);
    const int lateBefore = late->late, updatesBefore = update->updates;
    host.Step(3);
    EXPECT_EQ(late->late, lateBefore + 3);
    EXPECT_EQ(update->updates, updatesBefore + 3);
    Orvana::Runtime::Reset();
}

} // namespace
