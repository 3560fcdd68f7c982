/*
 * Writes scene, template and asset files as JSON, loads them through SceneManager or Resources,
 * and checks the objects that result. The fixture first registers a small family of reflected
 * types and a Card template, which the tests then name in their JSON. References are followed in
 * each direction: inside one file, from a scene into template copies, from an asset into a
 * template, and through Instantiate. The failure cases check that a bad file yields null and a
 * precise message, and leaves neither live objects nor a cached asset behind.
 */
#include "TestSupport.h"

#include "Orvana/Core/Instantiate.h"
#include "Orvana/Core/Log.h"
#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Scene.h"
#include "Orvana/Core/SceneManager.h"
#include "Orvana/Core/Serialization.h"

using namespace Orvana;
using namespace OrvanaTest;

namespace {

// A plain polymorphic family and an asset that holds it, as content models do.
struct Shape : Reflected {
    std::string Term;
};
struct Square : Shape {
    float Side = 0;
};
struct Circle : Shape {
    float Radius = 0;
};
// The values are not consecutive, so reading "Large" has to give 5 and not its position in the
// list.
enum class EKind { Small = 0, Large = 5 };
struct ShapeSet : Asset {
    bool Flag = false;
    EKind Kind = EKind::Small;
    Color Tint;
    // The set owns its shapes. In JSON the "$type" of an entry picks the class to create, so one
    // list can mix Square and Circle.
    std::vector<std::unique_ptr<Shape>> Shapes;
    // Written in JSON as a list of [key, value] pairs, since JSON object keys can only be strings:
    // [4, {"$asset": "Other"}] becomes the entry with key 4.
    std::map<int, Ref<ShapeSet>> Others;
    // Refers to a component inside a template, so its JSON gives the asset name, the path to the
    // child and the component type.
    Ref<Recorder> View;
    // Left out of the registered fields, so it counts OnAfterLoad calls and can't be set from
    // JSON.
    int loaded = 0;
    void OnAfterLoad() override { ++loaded; }
};

class LoadingTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        TypeBuilder<Shape>("Shape").Field("Term", &Shape::Term);
        // Base<Shape>() brings in the inherited fields, so a Square entry may set Term as well as
        // Side.
        TypeBuilder<Square>("Square").Base<Shape>().Field("Side", &Square::Side);
        TypeBuilder<Circle>("Circle").Base<Shape>().Field("Radius", &Circle::Radius);
        RegisterEnum<EKind>({{"Small", 0}, {"Large", 5}});
        TypeBuilder<ShapeSet>("ShapeSet")
            .Base<Asset>()
            .Field("Flag", &ShapeSet::Flag)
            .Field("Kind", &ShapeSet::Kind)
            .Field("Tint", &ShapeSet::Tint)
            .Field("Shapes", &ShapeSet::Shapes)
            .Field("Others", &ShapeSet::Others)
            .Field("View", &ShapeSet::View);
        // The two Recorders point at each other's side: the root's Target is the child object, id
        // 3, and the child's Other is the root's Recorder, id 2. The root refers to id 3 before
        // the child that defines it has been read. Every copy of the card has to get its own
        // version of both links.
        WriteFile("Resources/Templates/Card.template", R"({
            "name": "Card", "id": 1, "components": [{"type": "Recorder", "id": 2, "Label": "card", "Target": {"$ref": 3}}],
            "children": [ {"name": "Label", "id": 3, "components": [{"type": "Recorder", "Label": "label", "Other": {"$ref": 2}}]} ]
        })");
    }
};

TEST_F(LoadingTest, SceneFileWithReferencesTemplatesAndOverrides) {
    // Ids belong to the file that uses them: 1 and 2 are Canvas and its Recorder here, although
    // Card.template has its own 1 and 2. Canvas refers to 10 and 11 ahead of the children that
    // define them, so links can't be settled until those objects exist. An instance's id stands
    // for the template's root, and "path" walks on from there. The "overrides" entry changes the
    // copy it sits in and leaves its sibling alone.
    WriteFile("Scenes/Main.scene", R"({
      "objects": [
        // one object per group of lines
        {"name": "Canvas", "id": 1, "rect": {"size": [800, 600]},
         "components": [{"type": "Recorder", "id": 2, "Value": 7, "Target": {"$ref": 10, "path": "Label"},
                         "Peers": [{"$ref": 10}, {"$ref": 11, "component": "Recorder"}],
                         "Changed": [{"target": {"$ref": 2}, "method": "SetValue"}]}],
         "children": [
           {"template": "Templates/Card", "id": 10, "name": "First"},
           {"template": "Templates/Card", "id": 11, "name": "Second", "active": false,
            "overrides": [{"path": "Label", "component": "Recorder", "fields": {"Label": "changed"}}]}
         ]}
      ]})");
    Scene* scene = SceneManager::LoadScene("Main");
    ASSERT_NE(scene, nullptr);
    SceneObject* canvas = scene->Find("Canvas");
    auto* rec = canvas->GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Value, 7);
    EXPECT_EQ(rec->Target.Get(), scene->Find("Canvas/First/Label"));
    ASSERT_EQ(rec->Peers.size(), 2u);
    // The JSON gives an object's id with no component name, yet the field holds a component: the
    // loader picks the matching one on that object.
    EXPECT_EQ(rec->Peers[0].Get(), scene->Find("Canvas/First")->GetComponent<Recorder>());
    EXPECT_EQ(scene->Find("Canvas/Second/Label")->GetComponent<Recorder>()->Label, "changed");
    EXPECT_EQ(scene->Find("Canvas/First/Label")->GetComponent<Recorder>()->Label, "label");
    EXPECT_FALSE(scene->Find("Canvas/Second")->ActiveSelf());
    // References inside each template copy point at that copy.
    auto* second = scene->Find("Canvas/Second");
    // Both copies were built from the same ids, so a link that leaked between them would lead into
    // First here.
    EXPECT_EQ(second->GetComponent<Recorder>()->Target.Get(), second->Find("Label"));
    EXPECT_EQ(second->Find("Label")->GetComponent<Recorder>()->Other.Get(), second->GetComponent<Recorder>());
    // Authored binding calls the method by name with the event's argument.
    rec->Changed.Invoke(42);
    // The binding's target is id 2, which is this same Recorder, so SetValue replaces the 7 read
    // from the file.
    EXPECT_EQ(rec->Value, 42);
}

TEST_F(LoadingTest, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    SceneManager::CreateScene("S");
    auto* outside = SceneObject::Create("Outside");
    auto* tmpl = Resources::LoadTemplate("Templates/Card");
    ASSERT_NE(tmpl, nullptr);
    // Gives the loaded template a link that leaves its own tree. Instantiate must tell it apart
    // from Target, which points inside the tree and has to move to the copy.
    tmpl->Root()->GetComponent<Recorder>()->Other = Ref<Component>(outside->AddComponent<Recorder>());
    auto* copy = Instantiate(tmpl->Root(), outside);
    ASSERT_NE(copy, nullptr);
    auto* top = copy->GetComponent<Recorder>();
    EXPECT_EQ(top->Target.Get(), copy->Find("Label"));
    EXPECT_EQ(top->Other.Get(), outside->GetComponent<Recorder>());
    EXPECT_NE(copy->Find("Label")->GetComponent<Recorder>(),
              tmpl->Root()->Find("Label")->GetComponent<Recorder>());
    // Outside is active, so the copy placed under it goes live at once and its Awake has run by
    // the time Instantiate returns.
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_TRUE(top->AwakeCalled());
    // The template itself is never live.
    EXPECT_FALSE(tmpl->Root()->GetComponent<Recorder>()->AwakeCalled());
    // Copying a component returns the copy's counterpart.
    auto* labelRec = tmpl->Root()->Find("Label")->GetComponent<Recorder>();
    // Passing a component copies the object that carries it and hands back the same component on
    // the new object.
    auto* labelCopy = Instantiate(labelRec);
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(labelCopy->Label, "label");
}

TEST_F(LoadingTest, DataAssetWithPolymorphicListEnumsColoursAndAssetReferences) {
    // The main asset names this one as "Other", relative to Resources and without the extension,
    // so it has to be on disk before the load.
    WriteFile("Resources/Other.asset", R"({"type": "ShapeSet", "Flag": true})");
    WriteFile("Resources/ShapeSet.asset", R"({
        "type": "ShapeSet", "Kind": "Large", "Tint": "#FF000080",
        "Shapes": [ {"$type": "Square", "Term": "a", "Side": 2}, {"$type": "Circle", "Term": "b", "Radius": 1.5} ],
        "Others": [ [4, {"$asset": "Other"}] ],
        "View": {"$asset": "Templates/Card", "path": "Label", "component": "Recorder"}
    })");
    auto* set = Resources::Load<ShapeSet>("ShapeSet");
    ASSERT_NE(set, nullptr) << Resources::LastError();
    EXPECT_EQ(set->Kind, EKind::Large);
    // The colour is written as RRGGBBAA, so the last two digits are alpha: hex 80 is 128, and 128
    // / 255 is about 0.5.
    EXPECT_FLOAT_EQ(set->Tint.a, 128.f / 255.f);
    ASSERT_EQ(set->Shapes.size(), 2u);
    EXPECT_FLOAT_EQ(dynamic_cast<Square*>(set->Shapes[0].get())->Side, 2);
    EXPECT_EQ(dynamic_cast<Circle*>(set->Shapes[1].get())->Term, "b");
    EXPECT_TRUE(set->Others.at(4)->Flag);
    EXPECT_EQ(set->View->Label, "label");
    EXPECT_EQ(set->loaded, 1);
    EXPECT_EQ(Resources::Load<ShapeSet>("ShapeSet"), set); // cached
    // Destroying the asset also has to drop it from the cache, or the next lookup would return the
    // dead object. The old pointer isn't used after this.
    Object::DestroyImmediate(set);
    EXPECT_EQ(Resources::TryLoad("ShapeSet")->Name(), "ShapeSet"); // reloaded afresh
}

// The expected text runs from file to object path to component and field, with an index for list
// items: in Peers the first reference resolves and the second fails, so the message says Peers[1].
// In the "path" case the object's id comes after its components in the text, and the reference
// still finds it and fails only at "Z".
TEST_F(LoadingTest, LoadErrorsNameFileObjectPathAndFieldAndLoadNothing) {
    struct Case {
        const char* scene;
        const char* expected;
    } cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "Value": "x"}]}]}]})",
         "Bad.scene: A/B: Recorder.Value: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "Nope": 1}]}]})",
         "Bad.scene: A: Recorder.Nope: \"Recorder\" has no field \"Nope\""},
        {R"({"objects": [{"name": "A", "id": 1, "components": [{"type": "Recorder", "Peers": [{"$ref": 1}, {"$ref": 99}]}]}]})",
         "Bad.scene: A: Recorder.Peers[1]: no object with id 99"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Missing"}]}]})",
         "Bad.scene: A: Missing: unknown component type"},
        {R"({"objects": [{"name": "A", "template": "Templates/None"}]})",
         "Bad.scene: A: template: template \"Templates/None\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "Target": {"$ref": 1, "path": "Z"}}], "id": 1}]})",
         "Bad.scene: A: Recorder.Target: no object at path \"Z\""},
        {R"({"objects": [ {"name": "A"}, )", "Bad.scene: not valid JSON"},
    };
    // A scene built in code is loaded first so that there is something to lose: after each failed
    // load it must still be the one scene, and active, with its root in place.
    SceneManager::RegisterSceneBuilder("Good", [](Scene& s) { s.CreateRoot("Kept"); });
    SceneManager::LoadScene("Good");
    for (auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each turn rewrites the same file, so the loader has to read it again and not answer from
        // an earlier attempt.
        WriteFile("Scenes/Bad.scene", c.scene);
        LogCapture log;
        EXPECT_EQ(SceneManager::LoadScene("Bad"), nullptr);
        auto errors = log.Messages(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Searches for a part of the message, so text before or after it doesn't matter.
        EXPECT_NE(errors.back().find(c.expected), std::string::npos) << errors.back();
        EXPECT_EQ(SceneManager::SceneCount(), 1);
        EXPECT_NE(SceneManager::GetActiveScene()->Find("Kept"), nullptr);
        // Several of these files hold an active Recorder next to the mistake. No Awake may run
        // until the whole file has been accepted.
        EXPECT_TRUE(g_calls.empty()) << "a half-built object was activated";
    }
}

TEST_F(LoadingTest, BrokenAssetIsNotCachedHalfRead) {
    // Flag is valid and stands before the bad shape, so the read fails with the asset already
    // partly filled in.
    WriteFile("Resources/ShapeSet.asset",
              R"({"type": "ShapeSet", "Flag": true, "Shapes": [{"$type": "Triangle"}]})");
    LogCapture log;
    EXPECT_EQ(Resources::Load("ShapeSet"), nullptr);
    EXPECT_NE(Resources::LastError().find("ShapeSet.Shapes[0]: unknown type \"Triangle\""), std::string::npos)
        << Resources::LastError();
    // The same path now holds a good file. Had the failed load left an entry in the cache, the
    // next Load would not see this text.
    WriteFile("Resources/ShapeSet.asset", R"({"type": "ShapeSet", "Flag": true})");
    auto* set = Resources::Load<ShapeSet>("ShapeSet");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->Flag);
}

} // namespace

namespace {

TEST_F(LoadingTest, ResetReleasesAssetsLoadedBeforeAnyFrame) {
    // No scene, no frame: only the resource store was used.
    Orvana::Runtime::Reset();
    WriteFile("Resources/ShapeSet.asset", R"({"type": "ShapeSet", "Flag": true})");
    // The load names ShapeSet, so the registration made in SetUp must outlast the reset above. The
    // Ref doesn't keep the asset alive, which lets it report the release after the second reset.
    Ref<ShapeSet> set = Resources::Load<ShapeSet>("ShapeSet");
    ASSERT_TRUE(set);
    Orvana::Runtime::Reset();
    EXPECT_FALSE(set) << "the asset outlived the reset";
}

} // namespace
