#include "UI/Content/FormulaText.h"

#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <Orvana/Math/MathTypesetter.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/Layout.h>

#include <cmath>

namespace Orvana::UI::Content {

namespace {
// One typesetter for every formula view (main thread only); null when the font is missing.
Math::MathTypesetter* Typesetter() {
    static std::unique_ptr<Math::MathTypesetter> math;
    static std::filesystem::path loadedFrom;
    std::filesystem::path fonts = Resources::ContentRoot() / "Fonts";
    if (!math || loadedFrom != fonts) {
        loadedFrom = fonts;
        math = std::make_unique<Math::MathTypesetter>();
        std::string error;
        if (!math->LoadDefaultFont(fonts, &error)) {
            Log::Warning("Formulas are shown as their source: " + error);
            math.reset();
        }
    }
    return math.get();
}

Render::Color ToRender(Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
} // namespace

void FormulaText::SetSource(const std::string& source) {
    _source = source;
    Refresh();
}

void FormulaText::SetSize(float size) {
    _size = size;
    Refresh();
}

void FormulaText::LateUpdate() {
    Refresh();
}

void FormulaText::Refresh() {
    Math::MathTypesetter* math = _source.empty() ? nullptr : Typesetter();
    if (!math || !Picture) {
        if (Picture) Picture->GetSceneObject()->SetActive(false);
        if (Fallback) {
            Fallback->GetSceneObject()->SetActive(true);
            Fallback->SetRichText(false); // braces and backslashes are markup of their own
            Fallback->SetText(_source);
            Fallback->SetFontSize(_size);
        }
        return;
    }
    float scale = 1;
    if (Orvana::UI::Canvas* canvas = Picture->GetCanvas()) scale = canvas->ScaleFactor();
    float pixels = _size * scale;
    ::Utils::ColorSet* set = ::Utils::CurrentColorSet();
    Color colour = set ? set->TextColor : Color{0, 0, 0, 1};
    if (_sprite && _drawnSource == _source && _drawnPixels == pixels && _drawnColor == colour) return;

    Math::FormulaOptions options;
    options.PixelsPerEm = pixels;
    options.Color = ToRender(colour);
    if (set) options.ErrorColor = ToRender(set->BadColor);
    Math::FormulaLayout layout = math->Layout(_source, options);
    Render::Image image = math->RenderImage(layout);
    _sprite = Orvana::UI::Sprite::FromImage(std::move(image));
    _drawnSource = _source;
    _drawnPixels = pixels;
    _drawnColor = colour;
    _shown = {_sprite->Size().x / scale, _sprite->Size().y / scale};
    Picture->GetSceneObject()->SetActive(true);
    Picture->SetSprite(_sprite.get());
    Picture->SetColor({1, 1, 1, 1});
    if (auto* element = Picture->GetSceneObject()->GetComponent<Orvana::UI::LayoutElement>()) {
        element->PreferredWidthValue = element->MinWidthValue = _shown.x;
        element->PreferredHeightValue = element->MinHeightValue = _shown.y;
        Orvana::UI::LayoutRebuilder::MarkLayoutForRebuild(Picture->GetSceneObject());
    }
    if (Fallback) Fallback->GetSceneObject()->SetActive(false);
}

void RegisterFormulaTextType() {
    TypeBuilder<FormulaText>("FormulaText")
        .Base<Component>()
        .Field("Picture", &FormulaText::Picture)
        .Field("Fallback", &FormulaText::Fallback);
}

} // namespace Orvana::UI::Content
