#pragma once
// Makes other scene objects follow this component's activation.
#include <Orvana/Core/Component.h>

#include <vector>

namespace Utils {

class EnableAdditionalObjects : public Orvana::Component {
public:
    std::vector<Orvana::Ref<Orvana::SceneObject>> objects;

protected:
    void OnEnable() override { Set(true); }
    void OnDisable() override { Set(false); }

private:
    void Set(bool active);
};

void RegisterEnableAdditionalObjectsType();

} // namespace Utils
