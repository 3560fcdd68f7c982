#include "Utils/SplashScreenController.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneManager.h>

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

#include <algorithm>

namespace Utils {

void SplashScreenController::Start() {
    StartRoutine(LoadRoutine());
}

Orvana::Routine SplashScreenController::LoadRoutine() {
    const double started = Orvana::Time::TimeAsDouble();
    auto load = Orvana::SceneManager::LoadSceneAsync(SceneToLoad, Orvana::LoadSceneMode::Single);
    load->AllowSceneActivation = false;
    for (;;) {
        // Loading counts up to 0.9; the rest of the bar is the splash's minimum time.
        const float waited =
            Delay > 0 ? static_cast<float>((Orvana::Time::TimeAsDouble() - started) / Delay) : 1.f;
        ShowProgress(std::min(load->Progress() / 0.9f, 1.f) * 0.9f + std::clamp(waited, 0.f, 1.f) * 0.1f);
        // 0.9: everything is loaded and only activation is waiting.
        if (load->Progress() >= 0.9f && Orvana::Time::TimeAsDouble() - started + 1e-9 >= Delay) {
            ShowProgress(1);
            load->AllowSceneActivation = true;
            co_return;
        }
        co_await Orvana::NextFrame{};
    }
}

void SplashScreenController::ShowProgress(float fraction) {
    if (!_progressFill) return;
    auto& rect = _progressFill->GetTransform();
    rect.SetAnchors({0, 0}, {std::clamp(fraction, 0.f, 1.f), 1});
}

void RegisterSplashScreenControllerType() {
    using namespace Orvana;
    TypeBuilder<SplashScreenController>("SplashScreenController")
        .Base<Component>()
        .Field("SceneToLoad", &SplashScreenController::SceneToLoad)
        .Field("Delay", &SplashScreenController::Delay)
        .Field("_progressFill", &SplashScreenController::_progressFill);
}

} // namespace Utils
