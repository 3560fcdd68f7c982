#pragma once
// The steps: press a button, press the first button of a name once it exists, fill an input
// field, wait frames, destroy an object, quit, capture in every language.
#include "Screenshots/ScreenshotStep.h"

#include <Orvana/UI/InputField.h>
#include <Orvana/UI/Selectables.h>

#include <string>

// Runs the button's click handlers once, interactable or visible or not.
class PressButtonScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::UI::Button> Button;
    Orvana::Routine Execute() override;
};

// Every frame, looks under Root (inactive objects included, in hierarchy order) for the first
// button whose object is named NameCheck, and presses it. Waits without limit.
class PressButtonFromListScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::SceneObject> Root;
    std::string NameCheck;
    Orvana::Routine Execute() override;
    // The first button of that name under root, or null.
    static Orvana::UI::Button* FindButton(Orvana::SceneObject* root, const std::string& name);
};

class InputFieldScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::UI::InputField> Input;
    std::string Value;
    Orvana::Routine Execute() override;
};

class Wait : public ScreenshotStep {
public:
    int Frames = 0;
    Orvana::Routine Execute() override;
};

// Switches a toggle (a tab, a module's switch) as a user's click would, listeners notified.
class SetToggleScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::UI::Toggle> Toggle;
    bool IsOn = true;
    Orvana::Routine Execute() override;
};

// Waits until the object at Path (from a root of a loaded scene) is shown, for example a screen
// that a backend answer opens. After Seconds of real time without it the run ends with status 3
// and a message naming the path, so a backend that never answers cannot hold a run for ever.
// Every frame, looks under Root (inactive objects included, in hierarchy order) for the
// Index-th toggle (from 0) whose object is named NameCheck, and sets it as a user would. For
// toggles of list entries made while the list runs. Waits without limit.
class SetToggleFromListScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::SceneObject> Root;
    std::string NameCheck;
    int Index = 0;
    bool IsOn = true;
    Orvana::Routine Execute() override;
};

class WaitForObject : public ScreenshotStep {
public:
    std::string Path;
    float Seconds = 20;
    Orvana::Routine Execute() override;
};

class DestroyScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Ref<Orvana::SceneObject> GO;
    Orvana::Routine Execute() override;
};

class ExitAppScreenshotBehaviour : public ScreenshotStep {
public:
    Orvana::Routine Execute() override;
};

// Captures Name once per enabled language, two frames after making it current. The current
// language stays at the last one.
class TakeScreenshot : public ScreenshotStep {
public:
    std::string Name;
    Orvana::Routine Execute() override;
};

void RegisterPressButtonScreenshotBehaviourType();

void RegisterPressButtonFromListScreenshotBehaviourType();

void RegisterInputFieldScreenshotBehaviourType();

void RegisterWaitType();

void RegisterDestroyScreenshotBehaviourType();

void RegisterExitAppScreenshotBehaviourType();

void RegisterTakeScreenshotType();

void RegisterSetToggleScreenshotBehaviourType();

void RegisterSetToggleFromListScreenshotBehaviourType();

void RegisterWaitForObjectType();
