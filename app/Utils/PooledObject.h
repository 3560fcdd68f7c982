#pragma once
// The component base of pooled views, begun with a record of type T.
//   Begin(record)  keeps the record, shows the object, marks it in use, then OnBegin
//   Execute()      OnExecute; runs every frame while the object is shown
//   End()          hides the object, marks it free, then OnEnd
// Destroying the component ends it once more, so OnEnd clean-up also runs on destruction.
// A handler may destroy the view's own object; nothing touches the view after that.
#include "FactorySystem/IPooledObject.h"

#include <Orvana/Core/Component.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Utils {

template <class T> class PooledObject : public Orvana::Component, public FactorySystem::IPooledObject {
    static_assert(std::is_base_of_v<FactorySystem::IPooledObjectProperties, T>,
                  "the record of a pooled object implements IPooledObjectProperties");

public:
    bool Free() const override { return _free; }
    void SetFree(bool free) override { _free = free; }

    void Begin(std::shared_ptr<FactorySystem::IPooledObjectProperties> properties) override {
        auto typed = std::dynamic_pointer_cast<T>(properties);
        if (!typed)
            throw std::invalid_argument("\"" + GetSceneObject()->Name() + "\" cannot begin with " +
                                        (properties ? "a record of another type" : "no record"));
        _properties = std::move(typed);
        Orvana::Ref<Orvana::Component> self(this);
        GetSceneObject()->SetActive(true);
        if (!self) return; // destroyed by its own activation handlers
        _free = false;
        OnBegin();
    }
    void Execute() override { OnExecute(); }
    void End() override {
        Orvana::Ref<Orvana::Component> self(this);
        if (Orvana::SceneObject* object = GetSceneObject()) object->SetActive(false);
        if (!self) return;
        _free = true;
        OnEnd();
    }

    Orvana::Component* behaviour() override { return this; }

protected:
    // The record the object was begun with; null before the first Begin.
    const std::shared_ptr<T>& Properties() const { return _properties; }

    virtual void OnBegin() {}
    virtual void OnExecute() {}
    virtual void OnEnd() {}

    void Update() override { Execute(); }
    void OnDestroy() override { End(); }

private:
    bool _free = false;
    std::shared_ptr<T> _properties;
};

} // namespace Utils
