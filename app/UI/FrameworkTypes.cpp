/*
 * Describes the app's shared interface and screenshot types to the serialization layer, so that
 * types, fields and methods can be found by name. RegisterFrameworkTypes is one flat run of
 * registrations: a TypeBuilder chain names a type, its base where it has one, and the members to
 * expose, while RegisterEnum pairs enumerator names with numbers. The quoted names are independent
 * of the C++ identifiers and differ from them in a few places, so renaming a member in code does
 * not rename it here.
 */
#include "UI/FrameworkTypes.h"

#include "Screenshots/ScreenshotRunner.h"
#include "Screenshots/ScreenshotSequence.h"
#include "Screenshots/ScreenshotSteps.h"
#include "Systems/Performance/PerformanceSystem.h"
#include "UI/Animation/ColorAlphaAnimSet.h"
#include "UI/Animation/LinearAnimation.h"
#include "UI/Animation/PositionAnimSet.h"
#include "UI/Menu/ActivateMenu.h"
#include "UI/Menu/KeyboardNavigation.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuControllerSingleton.h"
#include "UI/Validation/InputFieldTextProvider.h"
#include "UI/Validation/LengthValidator.h"
#include "UI/Validation/RegexValidator.h"
#include "UI/Validation/TextComponentTextProvider.h"
#include "UI/Validation/Tooltip.h"
#include "UI/Validation/TooltipRoot.h"
#include "UI/Validation/UneditableInputField.h"
#include "UI/Validation/ValidateCondition.h"
#include "Utils/AspectRatioCanvasScaler.h"
#include "Utils/AspectRatioFix.h"
#include "Utils/ChildLimitedLayoutElement.h"
#include "Utils/ColorPresetSet.h"
#include "Utils/ColorPresetSettings.h"
#include "Utils/DisplayModeSwitch.h"
#include "Utils/DisplaySlider.h"
#include "Utils/EnableAdditionalObjects.h"
#include "Utils/ImagePresetSet.h"
#include "Utils/LimitFPSSettings.h"
#include "Utils/LimitFPSSlider.h"
#include "Utils/MaxSizeUI.h"
#include "Utils/OverrideColorPreset.h"
#include "Utils/ShowHideOnPlatform.h"
#include "Utils/ThemeSlider.h"
#include "Utils/ThemeSwitch.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/UI/Layout.h>

namespace Orvana::App {

// The menu types further down are spelled with a leading ::UI because, inside namespace Orvana, a
// plain UI would be looked up as Orvana::UI first. The leading colons on Utils likewise pin the
// global namespace.
void RegisterFrameworkTypes() {
    using namespace ::Utils;
    using namespace Orvana::UI;
    using namespace Orvana::UI::Animation;
    using namespace Orvana::UI::Validation;

    // Registered without a Base call, unlike the components below; the same goes for the text
    // providers, validators and animation sets.
    TypeBuilder<Systems::Performance::PerformanceSystem>("PerformanceSystem")
        .Field("FrameRate", &Systems::Performance::PerformanceSystem::FrameRate);

    // Menu stack
    TypeBuilder<::UI::Menu::Menu>("Menu")
        .Base<Component>()
        .Field("_menuLookup", &::UI::Menu::Menu::_menuLookup)
        .Method("SwitchTo", &::UI::Menu::Menu::SwitchTo)
        .Method("Back", &::UI::Menu::Menu::Back);
    // The base is FixedBehaviour rather than Component. The underscore names are registered
    // exactly as the members are spelled, so the underscore is part of the name to look up.
    TypeBuilder<::UI::Menu::MenuController>("MenuController")
        .Base<FixedBehaviour>()
        .Field("_parent", &::UI::Menu::MenuController::_parent)
        .Field("_root", &::UI::Menu::MenuController::_root)
        .Method("Back", &::UI::Menu::MenuController::Back)
        .Method("Quit", &::UI::Menu::MenuController::Quit);
    // Despite its name, this type is registered on FixedBehaviour, not on SingletonBase as
    // TooltipRoot is.
    TypeBuilder<::UI::Menu::MenuControllerSingleton>("MenuControllerSingleton")
        .Base<FixedBehaviour>()
        .Field("Controller", &::UI::Menu::MenuControllerSingleton::Controller);
    // Holds its target menu in a single field and exposes no method by name.
    TypeBuilder<::UI::Menu::ActivateMenu>("ActivateMenu")
        .Base<Component>()
        .Field("_menuToActivate", &::UI::Menu::ActivateMenu::_menuToActivate);
    // Next, Activate, Submit and OnEndEdit are exposed by name beside the two fields. A rename in
    // the class has to be followed in the member pointer, while the string can stay as it is.
    TypeBuilder<KeyboardNavigation>("KeyboardNavigation")
        .Base<FixedBehaviour>()
        .Field("NextElement", &KeyboardNavigation::NextElement)
        .Field("SimulateButton", &KeyboardNavigation::SimulateButton)
        .Method("Next", &KeyboardNavigation::Next)
        .Method("Activate", &KeyboardNavigation::Activate)
        .Method("Submit", &KeyboardNavigation::Submit)
        .Method("OnEndEdit", &KeyboardNavigation::OnEndEdit);

    // Input validation
    TypeBuilder<InputFieldTextProvider>("InputFieldTextProvider")
        .Field("InputField", &InputFieldTextProvider::InputField);
    // The second text provider beside InputFieldTextProvider; it registers its source as Text
    // where the other uses InputField, so the two records are not interchangeable.
    TypeBuilder<TextComponentTextProvider>("TextComponentTextProvider")
        .Field("Text", &TextComponentTextProvider::Text);
    // Shares the field name _condition with RegexValidator, but neither registration names a
    // common base, so the field is listed separately in both.
    TypeBuilder<LengthValidator>("LengthValidator")
        .Field("Length", &LengthValidator::Length)
        .Field("_condition", &LengthValidator::_condition);
    // The name correct is lower case while RegexMatch is not; both strings repeat the member names
    // as they stand.
    TypeBuilder<RegexValidator>("RegexValidator")
        .Field("correct", &RegexValidator::correct)
        .Field("RegexMatch", &RegexValidator::RegexMatch)
        .Field("_condition", &RegexValidator::_condition);
    // The registered name Validator differs from the member, which is ValidatorRecord. Looking the
    // field up by its C++ name would not match this string.
    TypeBuilder<ValidateCondition>("ValidateCondition")
        .Field("Validator", &ValidateCondition::ValidatorRecord)
        .Field("Display", &ValidateCondition::Display);
    // Besides SetValue, the two input callbacks are exposed, so they too can be reached by name.
    TypeBuilder<UneditableInputField>("UneditableInputField")
        .Base<Component>()
        .Field("InputField", &UneditableInputField::InputField)
        .Method("SetValue", &UneditableInputField::SetValue)
        .Method("OnEndEdit", &UneditableInputField::OnEndEdit)
        .Method("OnValueChange", &UneditableInputField::OnValueChange);

    // Tooltips and animation
    TypeBuilder<TooltipRoot>("TooltipRoot").Base<SingletonBase>();
    // Provider and Validators are the public-style names and _tooltip and _reparent the
    // underscored ones; the registration treats them alike. OverrideShow and ClearOverride are
    // exposed together, so both ends of an override can be reached by name.
    TypeBuilder<Tooltip>("Tooltip")
        .Base<Component>()
        .Field("Provider", &Tooltip::Provider)
        .Field("Validators", &Tooltip::Validators)
        .Field("_tooltip", &Tooltip::_tooltip)
        .Field("_reparent", &Tooltip::_reparent)
        .Method("Show", &Tooltip::Show)
        .Method("OverrideShow", &Tooltip::OverrideShow)
        .Method("ClearOverride", &Tooltip::ClearOverride)
        .Method("ValidateFromUI", &Tooltip::ValidateFromUI);
    // A key carries separate tangents for its incoming and outgoing side, so both have to be
    // registered for the two sides of a key to differ.
    TypeBuilder<Keyframe>("Keyframe")
        .Field("Time", &Keyframe::Time)
        .Field("Value", &Keyframe::Value)
        .Field("InTangent", &Keyframe::InTangent)
        .Field("OutTangent", &Keyframe::OutTangent);
    // The curve exposes nothing but its list of keys.
    TypeBuilder<AnimationCurve>("AnimationCurve").Field("Keys", &AnimationCurve::Keys);
    // The member Value is registered as LerpValue; Target, A and B keep their own names.
    TypeBuilder<PositionAnimSet>("PositionAnimSet")
        .Field("LerpValue", &PositionAnimSet::Value)
        .Field("Target", &PositionAnimSet::Target)
        .Field("A", &PositionAnimSet::A)
        .Field("B", &PositionAnimSet::B);
    // Uses the same four names as PositionAnimSet, including LerpValue for Value, although the two
    // registrations share no base.
    TypeBuilder<ColorAlphaAnimSet>("ColorAlphaAnimSet")
        .Field("LerpValue", &ColorAlphaAnimSet::Value)
        .Field("Target", &ColorAlphaAnimSet::Target)
        .Field("A", &ColorAlphaAnimSet::A)
        .Field("B", &ColorAlphaAnimSet::B);
    // TweenOn and TweenOff are bound to TweenOnDefault and TweenOffDefault, so a call by name
    // reaches those methods. Toggle is bound under its own name.
    TypeBuilder<LinearAnimation>("LinearAnimation")
        .Base<Component>()
        .Field("Lerp", &LinearAnimation::Lerp)
        .Field("Sets", &LinearAnimation::Sets)
        .Field("ScriptCurve", &LinearAnimation::ScriptCurve)
        .Field("TweenTime", &LinearAnimation::TweenTime)
        .Method("TweenOn", &LinearAnimation::TweenOnDefault)
        .Method("TweenOff", &LinearAnimation::TweenOffDefault)
        .Method("Toggle", &LinearAnimation::Toggle);

    // Layout helpers
    TypeBuilder<MaxSizeUI>("MaxSizeUI")
        .Base<Component>()
        .Field("UseMaxWidth", &MaxSizeUI::UseMaxWidth)
        .Field("MaxWidth", &MaxSizeUI::MaxWidth)
        .Field("UseMaxHeight", &MaxSizeUI::UseMaxHeight)
        .Field("MaxHeight", &MaxSizeUI::MaxHeight);
    // Built on LayoutElement instead of directly on Component, and adds no fields of its own.
    TypeBuilder<ChildLimitedLayoutElement>("ChildLimitedLayoutElement").Base<LayoutElement>();
    // Registered so that the type can be found by name; it has no fields or methods to expose.
    TypeBuilder<AspectRatioFix>("AspectRatioFix").Base<Component>();
    // Unlike AspectRatioFix, this one exposes a field, Scaler.
    TypeBuilder<AspectRatioCanvasScaler>("AspectRatioCanvasScaler")
        .Base<Component>()
        .Field("Scaler", &AspectRatioCanvasScaler::Scaler);

    // Colour presets and themes
    // ColorSet itself is registered with the content model's types.
    TypeBuilder<ColorPresetSettings>("ColorPresetSettings")
        .Base<Asset>()
        .Field("DarkModeSet", &ColorPresetSettings::DarkModeSet)
        .Field("WhiteModeSet", &ColorPresetSettings::WhiteModeSet);
    // After None, the values are the powers of two from 1 to 1024, so they can be combined without
    // clashing: 2 | 64 is 66, which equals no single entry. A new enumerator should take the next
    // free bit, 2048, and has to be listed here to have a name.
    RegisterEnum<ColorPresetSet::EColorPreset>({{"None", 0},
                                                {"Image", 1},
                                                {"HighlightNormal", 2},
                                                {"HighlightHighlighted", 4},
                                                {"HighlightSelected", 8},
                                                {"HighlightPressed", 16},
                                                {"HighlightActive", 32},
                                                {"SelectableNormal", 64},
                                                {"SelectableHighlighted", 128},
                                                {"SelectableSelected", 256},
                                                {"SelectablePressed", 512},
                                                {"CameraBackground", 1024}});
    // These values simply count from 0 to 5 and cannot be combined like the presets above: 1 | 2
    // is 3, which already means Good.
    RegisterEnum<ColorPresetSet::EColorFlag>(
        {{"Primary", 0}, {"Secondary", 1}, {"Additional", 2}, {"Good", 3}, {"Bad", 4}, {"Text", 5}});
    // Alpha is the field that SetChapterTextProperties::Set writes when a page title fades. The
    // underscored fields are registered too, beside the preset and flag.
    TypeBuilder<ColorPresetSet>("ColorPresetSet")
        .Base<Component>()
        .Field("ColorPreset", &ColorPresetSet::ColorPreset)
        .Field("ColorFlag", &ColorPresetSet::ColorFlag)
        .Field("Alpha", &ColorPresetSet::Alpha)
        .Field("_highlight", &ColorPresetSet::_highlight)
        .Field("_graphic", &ColorPresetSet::_graphic)
        .Field("_selectable", &ColorPresetSet::_selectable)
        .Field("_camera", &ColorPresetSet::_camera);
    // Registers two image variants, white and dark, next to the Image field, in parallel with the
    // two colour sets of ColorPresetSettings.
    TypeBuilder<ImagePresetSet>("ImagePresetSet")
        .Base<Component>()
        .Field("Image", &ImagePresetSet::Image)
        .Field("WhiteImage", &ImagePresetSet::WhiteImage)
        .Field("DarkImage", &ImagePresetSet::DarkImage);
    // Has no fields of its own; ThemeSlider and ThemeSwitch below each register a field called
    // Override.
    TypeBuilder<OverrideColorPreset>("OverrideColorPreset").Base<Component>();
    // Exposes its slider but no method, whereas ThemeSwitch exposes OnSubmit and no slider.
    TypeBuilder<ThemeSlider>("ThemeSlider")
        .Base<Component>()
        .Field("Override", &ThemeSlider::Override)
        .Field("slider", &ThemeSlider::slider);
    // OnSubmit is the name to bind; LimitFPSSettings and DisplayModeSwitch use the same one, so
    // the type decides which method runs.
    TypeBuilder<ThemeSwitch>("ThemeSwitch")
        .Base<Component>()
        .Field("Override", &ThemeSwitch::Override)
        .Method("OnSubmit", &ThemeSwitch::OnSubmit);

    // Display, frame rate and platform switches
    TypeBuilder<LimitFPSSettings>("LimitFPSSettings")
        .Base<Component>()
        .Method("OnSubmit", &LimitFPSSettings::OnSubmit);
    // The field slider is lower case here, in ThemeSlider and in DisplaySlider.
    TypeBuilder<LimitFPSSlider>("LimitFPSSlider").Base<Component>().Field("slider", &LimitFPSSlider::slider);
    TypeBuilder<DisplayModeSwitch>("DisplayModeSwitch")
        .Base<Component>()
        .Method("OnSubmit", &DisplayModeSwitch::OnSubmit);
    TypeBuilder<DisplaySlider>("DisplaySlider").Base<Component>().Field("slider", &DisplaySlider::slider);
    // Players for the desktop come first and their editors last in the same order, so an editor's
    // number is its player's plus 6: WindowsPlayer is 1 and WindowsEditor is 7. Inserting a value
    // in the middle would shift the numbers after it, so a new platform belongs at the end.
    RegisterEnum<Platform::EPlatform>({{"LinuxPlayer", 0},
                                       {"WindowsPlayer", 1},
                                       {"OSXPlayer", 2},
                                       {"Android", 3},
                                       {"IPhonePlayer", 4},
                                       {"WebGL", 5},
                                       {"LinuxEditor", 6},
                                       {"WindowsEditor", 7},
                                       {"OSXEditor", 8}});
    TypeBuilder<ShowHideOnPlatform>("ShowHideOnPlatform")
        .Base<Component>()
        .Field("Enable", &ShowHideOnPlatform::Enable)
        .Field("Platforms", &ShowHideOnPlatform::Platforms)
        .Field("Objects", &ShowHideOnPlatform::Objects);
    // The field is objects in lower case, a different string from Objects in ShowHideOnPlatform.
    TypeBuilder<EnableAdditionalObjects>("EnableAdditionalObjects")
        .Base<Component>()
        .Field("objects", &EnableAdditionalObjects::objects);

    // Screenshot steps
    TypeBuilder<ScreenshotStep>("ScreenshotStep").Base<Component>();
    // The runner is a plain Component, not a ScreenshotStep, so it is not itself a step.
    TypeBuilder<ScreenshotRunner>("ScreenshotRunner")
        .Base<Component>()
        .Field("ScreenshotBehaviours", &ScreenshotRunner::ScreenshotBehaviours);
    // This and the other concrete steps name ScreenshotStep as their base, which in turn has
    // Component, so they are known as both.
    TypeBuilder<PressButtonScreenshotBehaviour>("PressButtonScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Button", &PressButtonScreenshotBehaviour::Button);
    TypeBuilder<PressButtonFromListScreenshotBehaviour>("PressButtonFromListScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Root", &PressButtonFromListScreenshotBehaviour::Root)
        .Field("NameCheck", &PressButtonFromListScreenshotBehaviour::NameCheck);
    TypeBuilder<InputFieldScreenshotBehaviour>("InputFieldScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Input", &InputFieldScreenshotBehaviour::Input)
        .Field("Value", &InputFieldScreenshotBehaviour::Value);
    // Wait is given in Frames, while WaitForObject below takes Seconds; a number cannot be moved
    // from one to the other unchanged.
    TypeBuilder<Wait>("Wait").Base<ScreenshotStep>().Field("Frames", &Wait::Frames);
    TypeBuilder<SetToggleScreenshotBehaviour>("SetToggleScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Toggle", &SetToggleScreenshotBehaviour::Toggle)
        .Field("IsOn", &SetToggleScreenshotBehaviour::IsOn);
    TypeBuilder<WaitForObject>("WaitForObject")
        .Base<ScreenshotStep>()
        .Field("Path", &WaitForObject::Path)
        .Field("Seconds", &WaitForObject::Seconds);
    TypeBuilder<DestroyScreenshotBehaviour>("DestroyScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("GO", &DestroyScreenshotBehaviour::GO);
    // Needs no settings, so nothing follows the base.
    TypeBuilder<ExitAppScreenshotBehaviour>("ExitAppScreenshotBehaviour").Base<ScreenshotStep>();
    // Like the runner, the sequence derives from Component and not from ScreenshotStep.
    TypeBuilder<ScreenshotSequence>("ScreenshotSequence").Base<Component>();
    TypeBuilder<TakeScreenshot>("TakeScreenshot").Base<ScreenshotStep>().Field("Name", &TakeScreenshot::Name);
}

} // namespace Orvana::App
