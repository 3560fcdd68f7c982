#pragma once
// Draws a formula source in TeX-style markup at a size in pixels per em (of the canvas): the
// typesetter renders it once per source, size, scale and colour into a picture shown by
// `Picture`, whose layout size follows the formula. Colours come from the colour set in force,
// so formulas follow the theme; a source that does not parse is drawn as its text in the error
// colour. Without the formula font, the source is shown on `Fallback` as it stands.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

#include <memory>
#include <string>

namespace Orvana::UI::Content {

class FormulaText : public Orvana::Component {
public:
    Ref<Orvana::UI::Image> Picture;
    Ref<Orvana::UI::Text> Fallback;

    const std::string& Source() const { return _source; }
    void SetSource(const std::string& source);
    float Size() const { return _size; }
    void SetSize(float size);
    // The size the picture takes in the layout (canvas units); zero before the first drawing.
    Vector2 ShownSize() const { return _shown; }
    bool Typeset() const { return _sprite != nullptr; }

protected:
    void LateUpdate() override; // follows colour and scale changes
    void OnEnable() override { Refresh(); }

private:
    void Refresh();
    std::string _source;
    float _size = 20;
    std::unique_ptr<Orvana::UI::Sprite> _sprite;
    // What the picture was drawn for.
    std::string _drawnSource;
    float _drawnPixels = 0;
    Color _drawnColor{0, 0, 0, 0};
    Vector2 _shown{0, 0};
};

void RegisterFormulaTextType();

} // namespace Orvana::UI::Content
