#pragma once
// Shows its objects on the listed platforms and hides them elsewhere (Enable true), or the
// reverse (Enable false). Acts once, when created.
#include <Orvana/Core/Component.h>
#include <Orvana/Platform/EPlatform.h>

#include <optional>
#include <vector>

namespace Utils {

class ShowHideOnPlatform : public Orvana::Component {
public:
    bool Enable = true;
    std::optional<std::vector<Orvana::Platform::EPlatform>> Platforms;
    std::optional<std::vector<Orvana::Ref<Orvana::SceneObject>>> Objects;

    // The platform compared with; tests set another one.
    static void SetRunningPlatform(std::optional<Orvana::Platform::EPlatform> platform);
    static Orvana::Platform::EPlatform RunningPlatform();

protected:
    void Awake() override;
};

void RegisterShowHideOnPlatformType();

} // namespace Utils
