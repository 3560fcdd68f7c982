#pragma once
// Draws a formula source in TeX-style markup at a size in pixels. Until the typesetter is wired
// in, the source is shown on the label `Fallback` as it stands.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

#include <string>

namespace Orvana::UI::Content {

class FormulaText : public Orvana::Component {
public:
    Ref<Orvana::UI::Text> Fallback;

    const std::string& Source() const { return _source; }
    void SetSource(const std::string& source);
    float Size() const { return _size; }
    void SetSize(float size);

private:
    std::string _source;
    float _size = 20;
};

void RegisterFormulaTextType();

} // namespace Orvana::UI::Content
