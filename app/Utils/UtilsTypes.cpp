#include "Utils/UtilsTypes.h"

#include "Utils/ApplicationUtilsComponent.h"
#include "Utils/AspectRatioCanvasScaler.h"
#include "Utils/AspectRatioFix.h"
#include "Utils/ChildLimitedLayoutElement.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/ColorSet.h"
#include "Utils/DisplayModeSwitch.h"
#include "Utils/DisplaySlider.h"
#include "Utils/EnableAdditionalObjects.h"
#include "Utils/FixedBehaviour.h"
#include "Utils/ImagePresetSet.h"
#include "Utils/LanguageButton.h"
#include "Utils/MaxSizeUI.h"
#include "Utils/OverrideColorPreset.h"
#include "Utils/PortraitStack.h"
#include "Utils/RowOrColumn.h"
#include "Utils/ShowHideOnPlatform.h"
#include "Utils/Singleton.h"
#include "Utils/SplashScreenController.h"
#include "Utils/ThemeSlider.h"
#include "Utils/ThemeSwitch.h"
#include "Utils/ThreadSync.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterUtilsTypes() {
    ::Utils::RegisterFixedBehaviourType();
    ::Utils::RegisterSingletonBaseType();
    ::Utils::RegisterThreadSyncType();
    ::Utils::RegisterSplashScreenControllerType();
    ::RegisterApplicationUtilsComponentType();
    ::Utils::RegisterColorSetType();
    ::RegisterMaxSizeUIType();
    ::RegisterChildLimitedLayoutElementType();
    ::Utils::RegisterAspectRatioFixType();
    ::Utils::RegisterAspectRatioCanvasScalerType();
    ::Utils::RegisterColorPresetSettingsType();
    ::Utils::RegisterColorPresetSetType();
    ::Utils::RegisterImagePresetSetType();
    ::Utils::RegisterOverrideColorPresetType();
    ::Utils::RegisterThemeSliderType();
    ::Utils::RegisterThemeSwitchType();
    ::Utils::RegisterDisplayModeSwitchType();
    ::Utils::RegisterDisplaySliderType();
    ::Utils::RegisterShowHideOnPlatformType();
    ::Utils::RegisterEnableAdditionalObjectsType();
    ::Utils::RegisterLanguageButtonType();
    ::Utils::RegisterRowOrColumnType();
    ::Utils::RegisterPortraitStackType();
}

} // namespace Orvana::App
