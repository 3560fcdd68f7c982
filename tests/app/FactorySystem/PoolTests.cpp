#include "AppTestSupport.h"
#include "Data/Content/ArtContent.h"
#include "Data/Content/CustomContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "FactorySystem/MarshallFactory.h"
#include "FactorySystem/SingletonStackFactory.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/CustomContentView.h"
#include "UI/Content/MultiArtContentView.h"
#include "UI/Content/TextContentView.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Core/Serialization.h>

namespace {

using namespace OrvanaAppTest;
using namespace Orvana;
using namespace Orvana::Data::Content;
using FactorySystem::IPooledObject;
using UI::Content::ContentComponentFactory;
using UI::Content::TextContentView;

// A text view that counts its hooks and can destroy its own object from inside them.
class CountingView : public UI::Content::ContentView<ContentComponent::ContentProperties> {
public:
    static inline int begins = 0, ends = 0;
    static inline bool destroyInBegin = false, destroyInEnd = false;

protected:
    void OnBegin() override {
        ++begins;
        if (destroyInBegin) Object::DestroyImmediate(GetSceneObject());
    }
    void OnEnd() override {
        ++ends;
        if (destroyInEnd) Object::DestroyImmediate(GetSceneObject());
    }
};

// A stack-pooled view.
class StackView : public Component, public FactorySystem::IStackPooledObject<int> {
public:
    bool Free() const override { return _free; }
    void SetFree(bool f) override { _free = f; }
    int Type() const override { return _type; }
    void SetType(int t) override { _type = t; }
    FactorySystem::IStackFactory<int>* Factory() const override { return _factory; }
    void SetFactory(FactorySystem::IStackFactory<int>* f) override { _factory = f; }
    void Begin(std::shared_ptr<FactorySystem::IPooledObjectProperties>) override {}
    void Execute() override {}
    void End() override {}
    Component* behaviour() override { return this; }

private:
    bool _free = true;
    int _type = -1;
    FactorySystem::IStackFactory<int>* _factory = nullptr;
};
class StackViews final : public FactorySystem::SingletonStackFactory<int, StackViews> {};

class PoolTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        TypeBuilder<CountingView>("CountingView").Base<Component>();
        TypeBuilder<StackView>("StackView").Base<Component>();
        TypeBuilder<StackViews>("StackViews").Base<Asset>().Field("templates", &StackViews::templates);
        CountingView::begins = CountingView::ends = 0;
        CountingView::destroyInBegin = CountingView::destroyInEnd = false;
        auto view = [&](const char* name, const char* type) {
            WriteContent(std::string("Resources/Templates/") + name + ".template",
                         std::string(R"({"name": ")") + name +
                             R"(", "active": false, "components": [{"type": ")" + type + R"("}]})");
        };
        view("Text", "TextContentView");
        view("Title", "TextContentView");
        view("MultiArt", "MultiArtContentView");
        view("Counting", "CountingView");
        view("Custom", "CustomContentView");
        view("Stack", "StackView");
        WriteContent("Resources/ContentComponentFactory.asset",
                     R"({"type": "ContentComponentFactory", "templates": [
            ["TextContent", {"$asset": "Templates/Text", "component": "TextContentView"}],
            ["TitleContent", {"$asset": "Templates/Title"}],
            ["MultiArtContent", {"$asset": "Templates/MultiArt"}],
            ["QuizContent", {"$asset": "Templates/Counting"}],
            ["ArtContent", {"$asset": "Templates/Text"}]]})");
        WriteContent("Resources/StackViews.asset",
                     R"({"type": "StackViews", "templates": [[1, {"$asset": "Templates/Stack"}]]})");
        SceneManager::CreateScene("Page");
    }
    static IPooledObject* Take(EContentComponent kind) { return ContentComponentFactory::GetObject(kind); }
    static void BeginText(IPooledObject* o) {
        o->Begin(std::make_shared<TextContent::TextContentProperties>());
    }
    static size_t PoolSize(EContentComponent kind) {
        return ContentComponentFactory::Instance()->Pools().at(kind).size();
    }
};

TEST_F(PoolTest, OnlyBeginTakesAnObjectOutOfTheFreeSet) {
    IPooledObject* a = Take(EContentComponent::TextContent);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->Free());
    EXPECT_FALSE(a->sceneObject()->ActiveSelf()) << "a new copy waits hidden";
    EXPECT_EQ(Take(EContentComponent::TextContent), a);
    BeginText(a);
    EXPECT_FALSE(a->Free());
    EXPECT_TRUE(a->sceneObject()->ActiveInHierarchy());
    IPooledObject* b = Take(EContentComponent::TextContent);
    EXPECT_NE(b, a);
    EXPECT_EQ(PoolSize(EContentComponent::TextContent), 2u);
}

TEST_F(PoolTest, FreeObjectsAreReusedInCreationOrder) {
    std::vector<IPooledObject*> page;
    for (int i = 0; i < 3; ++i) {
        page.push_back(Take(EContentComponent::TextContent));
        BeginText(page.back());
    }
    page[1]->End();
    EXPECT_FALSE(page[1]->sceneObject()->ActiveSelf());
    EXPECT_EQ(Take(EContentComponent::TextContent), page[1]);
    EXPECT_EQ(PoolSize(EContentComponent::TextContent), 3u) << "no new copy";

    // A page turn: end everything, take the same kinds again.
    BeginText(page[1]);
    for (auto* v : page)
        v->End();
    for (int i = 0; i < 3; ++i) {
        IPooledObject* again = Take(EContentComponent::TextContent);
        EXPECT_EQ(again, page[i]);
        BeginText(again);
    }
}

TEST_F(PoolTest, DestroyedObjectsArePrunedAndReplaced) {
    IPooledObject* a = Take(EContentComponent::TextContent);
    BeginText(a);
    IPooledObject* b = Take(EContentComponent::TextContent);
    Object::DestroyImmediate(b->sceneObject());
    a->End();
    EXPECT_EQ(Take(EContentComponent::TextContent), a);
    EXPECT_EQ(PoolSize(EContentComponent::TextContent), 1u);
    BeginText(a);
    IPooledObject* c = Take(EContentComponent::TextContent);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, a);
}

TEST_F(PoolTest, DestroyingAViewInUseRunsItsCleanUp) {
    IPooledObject* v = Take(EContentComponent::QuizContent);
    BeginText(v);
    EXPECT_EQ(CountingView::begins, 1);
    Object::Destroy(v->sceneObject());
    host.Step(1);
    EXPECT_EQ(CountingView::ends, 1);
}

TEST_F(PoolTest, AViewDestroyedInsideItsOwnHandlerDoesNotCrash) {
    CountingView::destroyInBegin = true;
    QuizContent quiz;
    LogCapture log;
    // The quiz kind is served by the counting view, whose Begin destroys it.
    EXPECT_EQ(quiz.GetObject(), nullptr) << "a view that is gone is not handed out";
    EXPECT_EQ(CountingView::begins, 1);
    CountingView::destroyInBegin = false;
    IPooledObject* next = quiz.GetObject();
    ASSERT_NE(next, nullptr) << "the pool made a fresh copy";
    CountingView::destroyInEnd = true;
    next->End();
    // The first view ended once on its destruction; the second in End and once more when
    // its OnEnd destroyed it.
    EXPECT_EQ(CountingView::ends, 3);
    EXPECT_EQ(PoolSize(EContentComponent::QuizContent), 1u);
    EXPECT_NE(Take(EContentComponent::QuizContent), nullptr);
}

TEST_F(PoolTest, ARecordOfTheWrongTypeIsRefused) {
    IPooledObject* v = Take(EContentComponent::MultiArtContent);
    EXPECT_THROW(v->Begin(std::make_shared<TextContent::TextContentProperties>()), std::invalid_argument);
    EXPECT_THROW(v->Begin(nullptr), std::invalid_argument);
    EXPECT_TRUE(v->Free());
    EXPECT_FALSE(v->sceneObject()->ActiveSelf());
}

TEST_F(PoolTest, UnusableTemplateIsRemovedOnceThenTheKeyIsMissing) {
    ASSERT_NE(ContentComponentFactory::Instance(), nullptr);
    Object::DestroyImmediate(Resources::LoadTemplate("Templates/Text")); // released from the store
    LogCapture log;
    ArtContent art;
    EXPECT_EQ(art.GetObject(), nullptr);
    auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Removing invalid [<b>ArtContent</b>] from factory [<b>ContentComponentFactory</b>]");
    EXPECT_EQ(log.Entries()[0].context, "ContentComponentFactory");
    EXPECT_THROW(art.GetObject(), std::out_of_range);
    EXPECT_THROW(Take(EContentComponent::VideoContent), std::out_of_range) << "never registered";
}

TEST_F(PoolTest, MissingFactoryAssetFails) {
    std::filesystem::remove(content / "Resources" / "ContentComponentFactory.asset");
    EXPECT_EQ(ContentComponentFactory::Instance(), nullptr);
    EXPECT_THROW(Take(EContentComponent::TextContent), std::runtime_error);
}

TEST_F(PoolTest, ItemsBeginTheirViewsWithTheirRecords) {
    TitleContent title;
    title.Content = "Optics/Head";
    title.FontSize = 2;
    title.HasTooltip = true;
    title.TooltipContent = "Optics/Tip";
    TextContent text;
    text.Content = "Optics/Body";

    auto* titleView = dynamic_cast<TextContentView*>(title.GetObject());
    ASSERT_NE(titleView, nullptr);
    EXPECT_EQ(titleView->GetSceneObject()->Name(), "Title") << "the title kind has its own template";
    auto record = titleView->Record();
    EXPECT_EQ(record->Reference, &title);
    EXPECT_EQ(record->TextTerm, "Optics/Head");
    EXPECT_FLOAT_EQ(record->FontSize, 2);
    EXPECT_TRUE(record->HasTooltip);
    EXPECT_EQ(record->TooltipContent, "Optics/Tip");

    auto* first = dynamic_cast<TextContentView*>(text.GetObject());
    auto* second = dynamic_cast<TextContentView*>(text.GetObject());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->Record(), second->Record()) << "a fresh record per call";
    EXPECT_EQ(first->GetSceneObject()->Name(), "Text");
    EXPECT_FALSE(first->Record()->HasTooltip);
    EXPECT_TRUE(first->Record()->TooltipContent.empty());

    MultiArtContent series;
    auto* seriesView = dynamic_cast<UI::Content::MultiArtContentView*>(series.GetObject());
    ASSERT_NE(seriesView, nullptr);
    EXPECT_TRUE(seriesView->Record()->Images.empty());
    seriesView->End();
    series.References.resize(2);
    series.References[0].Art.Name = "Pictures/A";
    series.References[1].TextTerm = "B/Caption";
    seriesView = dynamic_cast<UI::Content::MultiArtContentView*>(series.GetObject());
    ASSERT_EQ(seriesView->Record()->Images.size(), 2u);
    EXPECT_EQ(seriesView->Record()->Images[0].first.Name, "Pictures/A");
    EXPECT_EQ(seriesView->Record()->Images[1].second, "B/Caption");
}

TEST_F(PoolTest, CustomContentUsesItsOwnTemplatePool) {
    auto* tmpl =
        Resources::LoadTemplate("Templates/Custom")->Root()->GetComponent<UI::Content::CustomContentView>();
    CustomContent custom;
    custom.Template = Ref<IPooledObject>::FromOwner(tmpl, tmpl);
    auto* a = dynamic_cast<UI::Content::CustomContentView*>(custom.GetObject());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Record()->Reference, nullptr);
    EXPECT_FALSE(a->Free());
    EXPECT_EQ(FactorySystem::MarshallFactory::GetPooledObject(tmpl),
              FactorySystem::MarshallFactory::GetPooledObject(tmpl))
        << "free until begun";
    a->End();
    EXPECT_EQ(custom.GetObject(), a);
    EXPECT_EQ(FactorySystem::MarshallFactory::PoolSize(custom.Template), 2);

    // Another template has a pool of its own.
    auto* other = Resources::LoadTemplate("Templates/Text")->Root()->GetComponent<TextContentView>();
    EXPECT_EQ(FactorySystem::MarshallFactory::PoolSize(Ref<IPooledObject>::FromOwner(other, other)), 0);
}

TEST_F(PoolTest, DestroyedTemplateInMarshallFactoryIsLogged) {
    auto* tmpl =
        Resources::LoadTemplate("Templates/Custom")->Root()->GetComponent<UI::Content::CustomContentView>();
    auto ref = Ref<IPooledObject>::FromOwner(tmpl, tmpl);
    ASSERT_NE(FactorySystem::MarshallFactory::GetObject(ref), nullptr);
    Object::DestroyImmediate(Resources::LoadTemplate("Templates/Custom"));
    LogCapture log;
    IPooledObject* free = FactorySystem::MarshallFactory::GetObject(ref);
    EXPECT_NE(free, nullptr) << "a free copy is still handed out";
    free->Begin(std::make_shared<CustomContent::EmptyProperties>());
    EXPECT_EQ(FactorySystem::MarshallFactory::GetObject(ref), nullptr);
    EXPECT_EQ(
        log.Messages(LogLevel::Error),
        (std::vector<std::string>{"Incorrect factory setup for Orvana::UI::Content::CustomContentView"}));
}

TEST_F(PoolTest, CleanupPoolsDestroysEverythingAndStartsOver) {
    IPooledObject* a = Take(EContentComponent::TextContent);
    Ref<Component> copy(a->behaviour());
    ContentComponentFactory* factory = ContentComponentFactory::Instance();
    ContentComponentFactory::CleanupPools();
    EXPECT_FALSE(copy);
    ASSERT_EQ(ContentComponentFactory::Instance(), factory) << "the asset itself stays loaded";
    EXPECT_EQ(PoolSize(EContentComponent::TextContent), 0u);
}

TEST_F(PoolTest, StackFactoryReturnsAndReusesOldestFirst) {
    LogCapture log;
    auto* a = StackViews::GetObject(1);
    auto* b = StackViews::GetObject(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Initializing [StackViews]"));
    EXPECT_FALSE(a->Free());
    EXPECT_EQ(a->Factory(), StackViews::Instance());
    EXPECT_EQ(a->Type(), 1);
    StackViews::Instance()->Return(b);
    StackViews::Instance()->Return(b);
    StackViews::Instance()->Return(a);
    EXPECT_EQ(StackViews::Instance()->Frees().at(1).size(), 2u) << "a second return changes nothing";
    EXPECT_EQ(StackViews::GetObject(1), b);
    EXPECT_EQ(StackViews::GetObject(1), a);
    EXPECT_EQ(StackViews::Instance()->Pools().at(1).size(), 2u);
    Ref<Component> alive(a->behaviour());
    StackViews::CleanupPools();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cleaning up [StackViews]"));
    EXPECT_FALSE(alive);
}

} // namespace
