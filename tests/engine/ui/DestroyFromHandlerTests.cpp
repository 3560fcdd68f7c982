// Controls whose own handlers destroy them: the click or submit that ran the handler must not
// touch the freed control (checked by the sanitizer build) and the other handlers still run.
#include "UITestSupport.h"

#include "Orvana/Core/SceneManager.h"
#include "Orvana/Core/Serialization.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/Selectables.h"

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::UITest;

namespace {

class Demolisher : public Component {
public:
    bool immediate = true;
    void Demolish() {
        if (immediate)
            Object::DestroyImmediate(GetSceneObject());
        else
            Object::Destroy(GetSceneObject());
    }
};

class Counter : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

using DestroyFromHandlerTest = UITest;

TEST_F(DestroyFromHandlerTest, ButtonsAndTogglesMayDestroyThemselvesFromTheirHandlers) {
    TypeBuilder<Demolisher>("Demolisher").Base<Component>().Method("Demolish", &Demolisher::Demolish);
    TypeBuilder<Counter>("Counter").Base<Component>().Method("Hit", &Counter::Hit);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto* counter = SceneObject::Create("Counter")->AddComponent<Counter>();

    for (bool toggle : {false, true})
        for (bool submit : {false, true})
            for (bool immediate : {false, true})
                for (bool authored : {false, true}) {
                    SCOPED_TRACE(std::string(toggle ? "toggle" : "button") +
                                 (submit ? ", submit" : ", click") +
                                 (immediate ? ", immediate" : ", deferred") +
                                 (authored ? ", authored" : ", run-time"));
                    SceneObject* o = SceneObject::Create("Control", canvas);
                    o->GetTransform().SetSizeDelta({100, 40});
                    auto* image = o->AddComponent<Image>();
                    auto* demolisher = o->AddComponent<Demolisher>();
                    demolisher->immediate = immediate;
                    Selectable* control;
                    PersistentCall demolish{Ref<Object>(demolisher), "Demolish", {}};
                    PersistentCall hit{Ref<Object>(counter), "Hit", {}};
                    if (toggle) {
                        auto* t = o->AddComponent<Toggle>();
                        t->Checkmark = Ref<Graphic>(image);
                        if (authored)
                            t->OnValueChanged.Persistent.push_back(demolish);
                        else
                            t->OnValueChanged.Add([demolisher](bool) { demolisher->Demolish(); });
                        t->OnValueChanged.Persistent.push_back(hit);
                        control = t;
                    } else {
                        auto* b = o->AddComponent<Button>();
                        b->TargetGraphic = Ref<Graphic>(image);
                        if (authored)
                            b->OnClick.Persistent.push_back(demolish);
                        else
                            b->OnClick.Add([demolisher] { demolisher->Demolish(); });
                        b->OnClick.Persistent.push_back(hit);
                        control = b;
                    }
                    Ref<SceneObject> alive(o);
                    Step();
                    counter->hits = 0;
                    if (submit) {
                        control->Select();
                        Key(Platform::EKey::Return);
                        Step();
                    } else {
                        EventSystem::Click(o);
                    }
                    Step();
                    EXPECT_FALSE(alive);
                    EXPECT_EQ(counter->hits, 1);
                }
}

} // namespace
