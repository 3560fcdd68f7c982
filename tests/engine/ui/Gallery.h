#pragma once
// A scene with one of every widget of the kit, built in code, for the visual and input tests and
// the benchmarks.
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Dropdown.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/InputField.h"
#include "Orvana/UI/LocalizedText.h"
#include "Orvana/UI/ScrollRect.h"
#include "Orvana/UI/Selectables.h"

#include <memory>

namespace OrvanaUITest {

struct Gallery {
    Orvana::SceneObject* Root = nullptr;
    Orvana::UI::Canvas* Canvas = nullptr;
    Orvana::UI::EventSystem* Events = nullptr;
    Orvana::UI::Text* Title = nullptr;
    Orvana::UI::Button* Button = nullptr;
    Orvana::UI::Button* DisabledButton = nullptr;
    Orvana::UI::Toggle* Toggle = nullptr;
    Orvana::UI::ToggleGroup* Group = nullptr;
    Orvana::UI::Toggle* Choices[3] = {};
    Orvana::UI::Slider* Slider = nullptr;
    Orvana::UI::InputField* Name = nullptr;
    Orvana::UI::InputField* Password = nullptr;
    Orvana::UI::InputField* Notes = nullptr;
    Orvana::UI::Dropdown* Dropdown = nullptr;
    Orvana::UI::Text* RichLabel = nullptr;
    Orvana::UI::Text* Status = nullptr;
    Orvana::UI::ScrollRect* Scroll = nullptr;
    Orvana::UI::Image* SheetIcon = nullptr;
    Orvana::UI::LocalizedText* Localized = nullptr;
    std::shared_ptr<int> Clicks = std::make_shared<int>(0);
};

// Builds the gallery in the active scene; the canvas scales from a 1280x720 design.
Gallery BuildGallery();

// Screen-pixel centre of an object.
Orvana::Vector2 CenterOf(Orvana::SceneObject* object);

} // namespace OrvanaUITest
