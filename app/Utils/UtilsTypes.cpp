#include "AppTypes.h"

#include "Utils/ApplicationUtilsComponent.h"
#include "Utils/ColorSet.h"
#include "Utils/FixedBehaviour.h"
#include "Utils/LanguageButton.h"
#include "Utils/Singleton.h"
#include "Utils/SplashScreenController.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

void RegisterUtilsTypes() {
    using namespace Utils;
    // AwakeFixer finds the set-up entry point by this name.
    TypeBuilder<FixedBehaviour>("FixedBehaviour")
        .Base<Component>()
        .Method("FixedAwake", &FixedBehaviour::FixedAwake);
    TypeBuilder<SingletonBase>("Singleton")
        .Base<FixedBehaviour>()
        .Field("IsPersistent", &SingletonBase::IsPersistent)
        .Field("ReplaceWithNewest", &SingletonBase::ReplaceWithNewest);
    TypeBuilder<ThreadSync>("ThreadSync").Base<Component>();
    TypeBuilder<SplashScreenController>("SplashScreenController")
        .Base<Component>()
        .Field("SceneToLoad", &SplashScreenController::SceneToLoad)
        .Field("Delay", &SplashScreenController::Delay);
    TypeBuilder<ApplicationUtilsComponent>("ApplicationUtilsComponent")
        .Base<Component>()
        .Method("Quit", &ApplicationUtilsComponent::Quit);
    TypeBuilder<ColorSet>("ColorSet")
        .Base<Asset>()
        .Field("PrimaryColor", &ColorSet::PrimaryColor)
        .Field("SecondaryColor", &ColorSet::SecondaryColor)
        .Field("AdditionalColor", &ColorSet::AdditionalColor)
        .Field("TextColor", &ColorSet::TextColor)
        .Field("GoodColor", &ColorSet::GoodColor)
        .Field("BadColor", &ColorSet::BadColor);
    RegisterLanguageButtonType();
}

} // namespace Orvana::App
