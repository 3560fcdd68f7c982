/*
 * Tells the type system about the concrete steps, one function per type. Each registration names
 * ScreenshotStep as the base and ties string names to the members that the step's Execute() reads.
 * The functions keep no state of their own and run no step.
 */
#include "Screenshots/ScreenshotSteps.h"

#include <Orvana/Core/Serialization.h>

void RegisterPressButtonScreenshotBehaviourType() {
    using namespace Orvana;
    // A button left unset is accepted: the step then presses nothing and still finishes.
    TypeBuilder<PressButtonScreenshotBehaviour>("PressButtonScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Button", &PressButtonScreenshotBehaviour::Button);
}

void RegisterPressButtonFromListScreenshotBehaviourType() {
    using namespace Orvana;
    // Root bounds the search and NameCheck must equal the object's name exactly. An unset Root
    // matches nothing, so the step keeps waiting.
    TypeBuilder<PressButtonFromListScreenshotBehaviour>("PressButtonFromListScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Root", &PressButtonFromListScreenshotBehaviour::Root)
        .Field("NameCheck", &PressButtonFromListScreenshotBehaviour::NameCheck);
}

void RegisterInputFieldScreenshotBehaviourType() {
    using namespace Orvana;
    TypeBuilder<InputFieldScreenshotBehaviour>("InputFieldScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Input", &InputFieldScreenshotBehaviour::Input)
        .Field("Value", &InputFieldScreenshotBehaviour::Value);
}

void RegisterWaitType() {
    using namespace Orvana;
    // Frames defaults to 0, which finishes without giving up a frame.
    TypeBuilder<Wait>("Wait").Base<ScreenshotStep>().Field("Frames", &Wait::Frames);
}

void RegisterDestroyScreenshotBehaviourType() {
    using namespace Orvana;
    TypeBuilder<DestroyScreenshotBehaviour>("DestroyScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("GO", &DestroyScreenshotBehaviour::GO);
}

void RegisterExitAppScreenshotBehaviourType() {
    using namespace Orvana;
    // No fields: the step quits with the default status.
    TypeBuilder<ExitAppScreenshotBehaviour>("ExitAppScreenshotBehaviour").Base<ScreenshotStep>();
}

void RegisterTakeScreenshotType() {
    using namespace Orvana;
    TypeBuilder<TakeScreenshot>("TakeScreenshot").Base<ScreenshotStep>().Field("Name", &TakeScreenshot::Name);
}

void RegisterSetToggleScreenshotBehaviourType() {
    using namespace Orvana;
    // IsOn defaults to true, so a step that leaves it out switches the toggle on.
    TypeBuilder<SetToggleScreenshotBehaviour>("SetToggleScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Toggle", &SetToggleScreenshotBehaviour::Toggle)
        .Field("IsOn", &SetToggleScreenshotBehaviour::IsOn);
}

void RegisterSetToggleFromListScreenshotBehaviourType() {
    using namespace Orvana;
    // Index counts from 0 among the active toggles named NameCheck, so 0 with one match takes that
    // one.
    TypeBuilder<SetToggleFromListScreenshotBehaviour>("SetToggleFromListScreenshotBehaviour")
        .Base<ScreenshotStep>()
        .Field("Root", &SetToggleFromListScreenshotBehaviour::Root)
        .Field("NameCheck", &SetToggleFromListScreenshotBehaviour::NameCheck)
        .Field("Index", &SetToggleFromListScreenshotBehaviour::Index)
        .Field("IsOn", &SetToggleFromListScreenshotBehaviour::IsOn);
}

void RegisterWaitForObjectType() {
    using namespace Orvana;
    // Seconds is real time, not frames, and defaults to 20.
    TypeBuilder<WaitForObject>("WaitForObject")
        .Base<ScreenshotStep>()
        .Field("Path", &WaitForObject::Path)
        .Field("Seconds", &WaitForObject::Seconds);
}
