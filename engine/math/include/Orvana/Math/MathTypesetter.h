#pragma once
// Typesets TeX-style formula markup on an OpenType MATH font (Latin Modern Math).
//
//   MathTypesetter math;
//   math.LoadDefaultFont(contentDir / "Fonts");
//   FormulaLayout f = math.Layout("E = mc^2", {.PixelsPerEm = 28});
//   math.Paint(f, renderer, x, baselineY);                   // or RenderImage(f) for a picture
//
// Glyphs are rasterised into a glyph atlas: the typesetter's own, or one handed in (the UI's,
// so formulas share its page textures). Not thread-safe: one typesetter per thread.
#include "Orvana/Math/FormulaLayout.h"
#include "Orvana/Math/FormulaOptions.h"
#include "Orvana/Render/Image.h"
#include "Orvana/Render/RenderTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Orvana::Text {
class GlyphAtlas;
}
namespace Orvana::Render {
class Renderer;
}

namespace Orvana::Math {

class MathTypesetter {
public:
    // atlas: where glyphs go (must outlive the typesetter); null: a private one.
    explicit MathTypesetter(Text::GlyphAtlas* atlas = nullptr);
    ~MathTypesetter();
    MathTypesetter(const MathTypesetter&) = delete;
    MathTypesetter& operator=(const MathTypesetter&) = delete;

    // The font must have a MATH table. False with the reason in *error on failure.
    bool LoadFont(const std::filesystem::path& file, std::string* error = nullptr);
    // latinmodern-math.otf from a folder.
    bool LoadDefaultFont(const std::filesystem::path& folder, std::string* error = nullptr);
    bool HasFont() const;

    // Never fails: a source that does not parse is laid out as its own text in the error colour,
    // the error is kept in the result and logged with the formula's name and position. Without a
    // font the result is empty (and logged).
    FormulaLayout Layout(std::string_view source, const FormulaOptions& options = {});
    // The same into an existing result, reusing its storage.
    void Layout(std::string_view source, const FormulaOptions& options, FormulaLayout& out);

    // Draws with the origin (baseline's left end) at x, baselineY in the current target. Atlas
    // pages are uploaded through pageTexture when given (the UI's uploader for a shared atlas),
    // otherwise through the typesetter's own textures for this renderer. A layout made before the
    // atlas was cleared (its AtlasGeneration is old) draws nothing: lay it out again.
    using PageTextureFn = std::function<Render::TextureHandle(uint32_t page)>;
    void Paint(const FormulaLayout& formula, Render::Renderer& renderer, float x, float baselineY,
               const PageTextureFn& pageTexture = {});

    // A tightly cropped picture of the ink on a transparent background (straight alpha). A blank
    // formula gives a 1 x 1 transparent picture.
    Render::Image RenderImage(const FormulaLayout& formula) const;

    Text::GlyphAtlas& Atlas();

    // Destroys the typesetter's own page textures; call it while their renderer is alive (they
    // are otherwise freed with the renderer).
    void ReleaseTextures();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Math
