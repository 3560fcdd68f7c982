#include "Utils/SplashScreenController.h"

#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneManager.h>

#include <Orvana/Core/Serialization.h>

namespace Utils {

void SplashScreenController::Start() {
    StartRoutine(LoadRoutine());
}

Orvana::Routine SplashScreenController::LoadRoutine() {
    const double started = Orvana::Time::TimeAsDouble();
    auto load = Orvana::SceneManager::LoadSceneAsync(SceneToLoad, Orvana::LoadSceneMode::Single);
    load->AllowSceneActivation = false;
    for (;;) {
        // 0.9: everything is loaded and only activation is waiting.
        if (load->Progress() >= 0.9f && Orvana::Time::TimeAsDouble() - started + 1e-9 >= Delay) {
            load->AllowSceneActivation = true;
            co_return;
        }
        co_await Orvana::NextFrame{};
    }
}

void RegisterSplashScreenControllerType() {
    using namespace Orvana;
    TypeBuilder<SplashScreenController>("SplashScreenController")
        .Base<Component>()
        .Field("SceneToLoad", &SplashScreenController::SceneToLoad)
        .Field("Delay", &SplashScreenController::Delay);
}

} // namespace Utils
