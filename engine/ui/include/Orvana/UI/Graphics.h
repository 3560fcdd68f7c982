#pragma once
// What canvases draw: images, raw images and rich-text labels, plus the rectangle clips that
// masks apply to their children. Each graphic keeps what it drew last (text layouts, uploaded
// textures), so a frame where nothing changed only repeats the draw calls.
#include "Orvana/Core/Asset.h"
#include "Orvana/Core/Component.h"
#include "Orvana/Render/Image.h"
#include "Orvana/Render/RenderTypes.h"
#include "Orvana/UI/Layout.h"
#include "Orvana/UI/Tracked.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvana::Text {
class TextLayout;
class TextLayoutEngine;
} // namespace Orvana::Text

namespace Orvana::UI {

class Canvas;
class DrawContext;
class Sprite;

// Pixels in memory, uploaded to the renderer on first use and again whenever Version moves.
// Authored as {"type": "Texture2D", "Source": {"$asset": "Sprites/Name"}}, it copies a picture's
// pixels (raw images take textures, not sprites).
class Texture2D : public Asset {
public:
    Texture2D() = default;
    explicit Texture2D(Render::Image image) : _image(std::move(image)) {}
    Ref<Sprite> Source;
    void OnAfterLoad() override;
    int Width() const { return _image.Width; }
    int Height() const { return _image.Height; }
    const Render::Image& Pixels() const { return _image; }
    void SetPixels(Render::Image image) {
        _image = std::move(image);
        ++_version;
        detail::PlainFieldChanged(); // any number of graphics may show it
    }
    // Puts `image` in and hands the previous pixels back, so a producer of frames can reuse
    // their memory.
    void SwapPixels(Render::Image& image) {
        std::swap(_image, image);
        ++_version;
    }
    unsigned Version() const { return _version; }

private:
    Render::Image _image;
    unsigned _version = 1;
};

// A region of a texture, with nine-slice borders (pixels of the texture; y down from the top).
class Sprite : public Asset {
public:
    Ref<Texture2D> Texture;
    Rect Region;            // x, y from the texture's top-left, in pixels
    Render::Borders Border; // left, top, right, bottom
    // A picture file loads as a sprite that owns its texture.
    std::unique_ptr<Texture2D> OwnedTexture;

    static std::unique_ptr<Sprite> FromImage(Render::Image image);
    Vector2 Size() const { return {Region.width, Region.height}; }
    // The colour of the nine-slice centre when it is one opaque colour throughout (panels), which
    // lets sliced images fill it instead of stretching it.
    // grows[i] (left, top, right, bottom): the picture's line next to the centre on that side has the
    // centre's colour too, so a fill may reach over it.
    bool SolidCenter(Render::Color& color, bool grows[4]) const;

private:
    mutable unsigned _centerVersion = 0;
    mutable bool _centerSolid = false;
    mutable bool _grows[4] = {};
    mutable Render::Color _centerColor;
};

struct SpriteFrame : Reflected {
    std::string Name;
    Rect Region; // in the sheet's picture, pixels from its top-left
    Rect Border; // left, top, right, bottom (as x, y, width, height)
};

// Frames cut from one picture: {"type": "SpriteSheet", "Source": {"$asset": "Sprites/Icons"}, "Frames":
// [...]}.
class SpriteSheet : public Asset {
public:
    Ref<Sprite> Source;
    std::vector<SpriteFrame> Frames;

    int FrameCount() const { return static_cast<int>(_sprites.size()); }
    Sprite* Frame(int index) const;
    Sprite* Frame(const std::string& name) const;
    void Rebuild();
    void OnAfterLoad() override { Rebuild(); }

private:
    std::vector<std::unique_ptr<Sprite>> _sprites;
};

class Graphic : public Component {
public:
    Graphic() { AddKindBits(KindGraphic); }
    bool RaycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c);
    // The colour drawn: the graphic's own times the selectable tint (with its fade).
    Color DrawColor() const;
    // Fades the tint used by selectables (and toggles' check marks) towards a colour.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration);
    Color TintColor() const;
    bool IsFading(double now) const { return _tintDuration > 0 && now < _tintStart + _tintDuration; }

    Canvas* GetCanvas() const;
    // Geometry must be rebuilt before the next draw; the graphic is drawn again in the next frame.
    virtual void SetVerticesDirty();
    // The pixels this graphic draws over, given its rectangle in pixels (labels' glyphs may reach
    // outside it).
    virtual Render::Rect InkBounds(const Render::Rect& pixels) { return pixels; }

    // Kind bits of the kit's components (Component::KindBits), for walks without casts.
    static constexpr std::uint8_t KindGraphic = 1, KindMask = 2, KindRectMask = 4;

    // The kit's drawing bookkeeping: what the graphic last drew and where.
    struct Retained {
        Render::Rect drawn; // pixels drawn over in the last frame that drew it (clipped)
        bool hasDrawn = false;
        bool queued = false; // on the list of graphics to draw again
        bool polled = false; // asked each frame whether its calls changed (custom graphics)
        bool fading = false;
        bool forced = false;             // drawn again even if its calls are the same (its texture changed)
        std::vector<std::uint8_t> calls; // the calls of the picture on screen
        Canvas* root = nullptr;          // root canvas, found again when the hierarchy changes
        unsigned rootStamp = 0;
    };
    Retained& RetainedState() { return _retained; }
    // The root canvas this graphic draws on (cached), and its pixels per canvas unit.
    Canvas* RootCanvas();
    void SetLayoutDirty();
    virtual void Draw(DrawContext& ctx) = 0;
    // Whether a point (screen pixels) hits this graphic, masks aside.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

    // Custom graphics whose picture follows something other than their fields (a clock, another
    // component's state) ask to be polled: each frame their calls are compared with the last.
    void SetPolled(bool polled);

    Retained _retained;
    Color _color = Color::White();
    Color _tintFrom = Color::White(), _tintTo = Color::White();
    double _tintStart = 0;
    float _tintDuration = 0;
    bool _verticesDirty = true;
};

class Image : public Graphic, public ILayoutElement {
public:
    enum class EType { Simple, Sliced, Filled };
    enum class EFillMethod { Horizontal, Vertical };
    Ref<Sprite> SpriteRef;
    Ref<SpriteSheet> Sheet; // when set, the sprite is the sheet's frame Frame
    int Frame = 0;
    Tracked<EType> Type = EType::Simple;
    Tracked<EFillMethod> FillMethod = EFillMethod::Horizontal;
    Tracked<int> FillOrigin = 0; // 0: left/bottom, 1: right/top
    Tracked<float> FillAmount = 1.f;
    Tracked<bool> FillCenter = true;
    Tracked<bool> PreserveAspect = false;
    Tracked<float> PixelsPerUnitMultiplier = 1.f; // border scale of sliced images

    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    void SetFrame(int frame);

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }

    void Draw(DrawContext& ctx) override;
};

class RawImage : public Graphic {
public:
    Ref<Texture2D> TextureRef;
    Tracked<Rect> UvRect = Rect{0, 0, 1, 1}; // of the texture, 0..1 from its top-left

    void SetTexture(Texture2D* t) {
        TextureRef = t;
        SetVerticesDirty();
    }
    // A renderer-owned texture or render target (video frames).
    // Drawn again whenever the renderer's textures change.
    void SetRenderTarget(Render::TextureHandle handle);
    Render::TextureHandle RenderTarget() const { return _target; }
    void Draw(DrawContext& ctx) override;

private:
    Render::TextureHandle _target;
};

class Text : public Graphic, public ILayoutElement {
public:
    enum class EFontStyle { Normal, Bold, Italic, BoldItalic };
    enum class EHorizontalOverflow { Wrap, Overflow };
    enum class EVerticalOverflow { Truncate, Overflow };

    Text();
    ~Text() override;

    // Pictures for <sprite=N> in the markup (frame N). Unset: the project's default sheet.
    Ref<SpriteSheet> SpriteSheetRef;
    SpriteSheet* GetSpriteSheet() const;
    // The sheet of labels that name none; unset, "Sprites/TextIcons" from the resources if it exists.
    static void SetDefaultSpriteSheet(SpriteSheet* sheet);
    static SpriteSheet* DefaultSpriteSheet();

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    EFontStyle FontStyle() const { return _fontStyle; }
    void SetFontStyle(EFontStyle s);
    bool Strikethrough() const { return _strikethrough; }
    void SetStrikethrough(bool on);
    ETextAnchor Alignment() const { return _alignment; }
    void SetAlignment(ETextAnchor a);
    EHorizontalOverflow HorizontalOverflow() const { return _hOverflow; }
    void SetHorizontalOverflow(EHorizontalOverflow o);
    EVerticalOverflow VerticalOverflow() const { return _vOverflow; }
    void SetVerticalOverflow(EVerticalOverflow o);
    bool RichText() const { return _richText; }
    void SetRichText(bool on);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    // Canvas units between paragraphs, on top of the line spacing.
    float ParagraphSpacing() const { return _paragraphSpacing; }
    void SetParagraphSpacing(float units);
    // Text cut off by the height (or a single line by the width) ends in "…".
    bool Ellipsis() const { return _ellipsis; }
    void SetEllipsis(bool on);
    const std::string& Font() const { return _family; }
    void SetFont(const std::string& family);

    // The layout as last drawn (pixels from the label's top-left), made now if stale.
    const Orvana::Text::TextLayout* Layout();
    // Pixels per canvas unit the layout was made at.
    float LayoutScale() const { return _layoutScale; }
    // Times this label's layout was made (measurements).
    long LayoutCount() const { return _layoutCount; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override { return _preferred[0]; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override { return _preferred[1]; }
    int LayoutPriority() const override { return 0; }

    void Draw(DrawContext& ctx) override;
    Render::Rect InkBounds(const Render::Rect& pixels) override;

    // The engine every label lays out with; fonts load from <content>/Fonts on first use.
    static Orvana::Text::TextLayoutEngine& Engine();
    static void SetFontFolder(const std::string& folder);
    static void ResetEngine();

private:
    void Changed(bool layout);
    struct Cache;
    std::string _text;
    std::string _family = "Sans";
    float _fontSize = 14;
    EFontStyle _fontStyle = EFontStyle::Normal;
    bool _strikethrough = false;
    ETextAnchor _alignment = ETextAnchor::UpperStart;
    EHorizontalOverflow _hOverflow = EHorizontalOverflow::Wrap;
    EVerticalOverflow _vOverflow = EVerticalOverflow::Truncate;
    bool _richText = true;
    float _lineSpacing = 1;
    float _paragraphSpacing = 0;
    bool _ellipsis = false;
    float _preferred[2]{};
    float _layoutScale = 1;
    long _layoutCount = 0;
    std::unique_ptr<Cache> _cache;
};

// Clips children to this rectangle; with a graphic on the object, the graphic is the mask's
// shape (drawn only when ShowMaskGraphic).
class Mask : public Component {
public:
    Mask() { AddKindBits(Graphic::KindMask); }
    Tracked<bool> ShowMaskGraphic = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
class RectMask2D : public Component {
public:
    RectMask2D() { AddKindBits(Graphic::KindRectMask); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Orvana::UI
