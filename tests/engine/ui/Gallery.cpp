#include "Gallery.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/Localization/LocalizationManager.h"
#include "Orvana/UI/Layout.h"
#include "UIInternalForTests.h"

#include <cmath>
#include <string>

using namespace Orvana;
using namespace Orvana::UI;

namespace OrvanaUITest {

using Orvana::UI::Text;

namespace {

const Color INK{0.12f, 0.16f, 0.2f, 1};
const Color MUTED{0.45f, 0.5f, 0.56f, 1};
const Color ACCENT{0.16f, 0.42f, 0.85f, 1};
const Color PANEL{1, 1, 1, 1};
const Color FIELD{0.97f, 0.98f, 0.99f, 1};

SceneObject* Node(const std::string& name, SceneObject* parent, Vector2 amin, Vector2 amax,
                  Vector2 pivot = {0.5f, 0.5f}, Vector2 pos = {}, Vector2 size = {}) {
    SceneObject* o = SceneObject::Create(name, parent);
    Transform& t = o->GetTransform();
    t.SetAnchors(amin, amax);
    t.SetPivot(pivot);
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(pos);
    return o;
}
SceneObject* Fill(const std::string& name, SceneObject* parent, float left = 0, float right = 0,
                  float top = 0, float bottom = 0) {
    SceneObject* o = SceneObject::Create(name, parent);
    Transform& t = o->GetTransform();
    t.SetAnchors({0, 0}, {1, 1});
    t.SetSizeDelta({-(left + right), -(top + bottom)});
    t.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return o;
}

// Coverage of a shape sampled 4x4 per pixel, as white with alpha.
template <class F> Render::Image Shape(int w, int h, F inside) {
    Render::Image img = Render::Image::Filled(w, h, {255, 255, 255, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    n += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
            img.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(n * 255 / 16)});
        }
    return img;
}

Sprite* Keep(std::unique_ptr<Sprite> s, const std::string& name) {
    return static_cast<Sprite*>(Resources::Add(name, std::move(s)));
}

Sprite* RoundedSprite() {
    if (auto* s = dynamic_cast<Sprite*>(Resources::TryLoad("Gallery/Rounded"))) return s;
    const float r = 8;
    auto img = Shape(32, 32, [&](float x, float y) {
        float cx = std::clamp(x, r, 32 - r), cy = std::clamp(y, r, 32 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    });
    auto s = Sprite::FromImage(std::move(img));
    s->Border = {10, 10, 10, 10};
    return Keep(std::move(s), "Gallery/Rounded");
}

// Drawn at its own size: the software renderer scales pictures without smoothing.
Sprite* CircleSprite(int size) {
    std::string name = "Gallery/Circle" + std::to_string(size);
    if (auto* s = dynamic_cast<Sprite*>(Resources::TryLoad(name))) return s;
    float c = size / 2.f, r = c - 0.25f;
    return Keep(
        Sprite::FromImage(Shape(
            size, size, [c, r](float x, float y) { return (x - c) * (x - c) + (y - c) * (y - c) <= r * r; })),
        name);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

Sprite* TickSprite() {
    if (auto* s = dynamic_cast<Sprite*>(Resources::TryLoad("Gallery/Tick"))) return s;
    const float k = 18.f / 32;
    return Keep(Sprite::FromImage(Shape(18, 18,
                                        [k](float x, float y) {
                                            x /= k;
                                            y /= k;
                                            return SegmentDistance(x, y, 6, 17, 13, 24) < 3 ||
                                                   SegmentDistance(x, y, 13, 24, 26, 9) < 3;
                                        })),
                "Gallery/Tick");
}

SpriteSheet* IconSheet() {
    if (auto* s = dynamic_cast<SpriteSheet*>(Resources::TryLoad("Gallery/Icons"))) return s;
    // Two 16x16 frames side by side: a disc and a diamond.
    auto img = Shape(32, 16, [](float x, float y) {
        if (x < 16) return (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 7 * 7;
        return std::fabs(x - 24) + std::fabs(y - 8) <= 7.5f;
    });
    auto* source = Keep(Sprite::FromImage(std::move(img)), "Gallery/IconsPicture");
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->Source = source;
    SpriteFrame a, b;
    a.Name = "Disc";
    a.Region = {0, 0, 16, 16};
    b.Name = "Diamond";
    b.Region = {16, 0, 16, 16};
    sheet->Frames = {a, b};
    sheet->Rebuild();
    return static_cast<SpriteSheet*>(Resources::Add("Gallery/Icons", std::move(sheet)));
}

Texture2D* GradientTexture() {
    if (auto* t = dynamic_cast<Texture2D*>(Resources::TryLoad("Gallery/Gradient"))) return t;
    Render::Image img = Render::Image::Filled(64, 16, {0, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            img.Set(
                x, y,
                {static_cast<std::uint8_t>(40 + x * 3), static_cast<std::uint8_t>(120 + y * 6), 220, 255});
    return static_cast<Texture2D*>(
        Resources::Add("Gallery/Gradient", std::make_unique<Texture2D>(std::move(img))));
}

Text* Label(SceneObject* o, const std::string& text, float size = 16,
            ETextAnchor align = ETextAnchor::MiddleLeft, Color color = INK) {
    auto* t = o->AddComponent<Text>();
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(color);
    t->SetText(text);
    t->RaycastTarget = false;
    return t;
}

Image* Panel(SceneObject* o, Color color) {
    auto* img = o->AddComponent<Image>();
    img->SetSprite(RoundedSprite());
    img->Type = Image::EType::Sliced;
    img->SetColor(color);
    return img;
}

LayoutElement* Height(SceneObject* o, float h) {
    auto* le = o->AddComponent<LayoutElement>();
    le->PreferredHeightValue = h;
    le->MinHeightValue = h;
    le->FlexibleHeightValue = 0; // rows with layout groups would otherwise share the spare height
    return le;
}

Button* MakeButton(SceneObject* parent, const std::string& name, const std::string& caption) {
    SceneObject* o = Node(name, parent, {0, 0}, {0, 0});
    auto* bg = Panel(o, Color::White());
    auto* b = o->AddComponent<Button>();
    ColorBlock cb;
    cb.NormalColor = ACCENT;
    cb.HighlightedColor = {0.22f, 0.5f, 0.95f, 1};
    cb.PressedColor = {0.1f, 0.3f, 0.65f, 1};
    cb.SelectedColor = {0.2f, 0.46f, 0.9f, 1};
    cb.DisabledColor = {0.7f, 0.74f, 0.8f, 1};
    b->SetColors(cb);
    b->TargetGraphic = bg;
    Label(Fill("Label", o), caption, 16, ETextAnchor::MiddleCenter, Color::White())
        ->SetFontStyle(Text::EFontStyle::Bold);
    return b;
}

Toggle* MakeToggle(SceneObject* parent, const std::string& name, const std::string& caption, bool round) {
    SceneObject* o = Node(name, parent, {0, 0}, {0, 0});
    auto* hit = o->AddComponent<Image>();
    hit->SetColor(Color::Clear()); // the whole row takes the pointer
    auto* t = o->AddComponent<Toggle>();
    SceneObject* box = Node("Box", o, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {24, 24});
    auto* boxImg = box->AddComponent<Image>();
    boxImg->SetSprite(round ? CircleSprite(24) : RoundedSprite());
    boxImg->Type = round ? Image::EType::Simple : Image::EType::Sliced;
    boxImg->PixelsPerUnitMultiplier = 2;
    boxImg->SetColor({0.8f, 0.84f, 0.9f, 1});
    t->TargetGraphic = boxImg;
    SceneObject* mark = Fill("Checkmark", box, 3, 3, 3, 3);
    auto* markImg = mark->AddComponent<Image>();
    markImg->SetSprite(round ? CircleSprite(14) : TickSprite());
    markImg->SetColor(ACCENT);
    if (round) mark->GetTransform().SetSizeDelta({-10, -10});
    t->Checkmark = markImg;
    Label(Fill("Label", o, 34), caption);
    return t;
}

InputField* MakeInput(SceneObject* parent, const std::string& name, const std::string& placeholder,
                      bool multiLine = false) {
    SceneObject* o = Node(name, parent, {0, 0}, {0, 0});
    auto* bg = Panel(o, FIELD);
    auto* f = o->AddComponent<InputField>();
    ColorBlock cb;
    cb.NormalColor = {0.86f, 0.89f, 0.93f, 1};
    cb.HighlightedColor = {0.8f, 0.85f, 0.92f, 1};
    cb.SelectedColor = {0.88f, 0.92f, 1, 1};
    cb.PressedColor = {0.88f, 0.92f, 1, 1};
    f->SetColors(cb);
    f->TargetGraphic = bg;
    SceneObject* area = Fill("Text Area", o, 10, 10, 6, 6);
    area->AddComponent<RectMask2D>();
    auto* ph = Label(Fill("Placeholder", area), placeholder, 16,
                     multiLine ? ETextAnchor::UpperLeft : ETextAnchor::MiddleLeft, MUTED);
    ph->SetFontStyle(Text::EFontStyle::Italic);
    auto* text =
        Label(Fill("Text", area), "", 16, multiLine ? ETextAnchor::UpperLeft : ETextAnchor::MiddleLeft);
    f->TextComponent = text;
    f->Placeholder = ph;
    if (multiLine) f->LineType = InputField::ELineType::MultiLineNewline;
    return f;
}

} // namespace

Vector2 CenterOf(SceneObject* object) {
    Render::Rect r;
    UI::detail::ScreenRect(*object, r);
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

Gallery BuildGallery() {
    Gallery g;
    auto& loc = Localization::LocalizationManager::Shared();
    if (!loc.HasTerm("Gallery/Greeting")) {
        loc.AddTable(
            "Key,en,cs\nGallery/Greeting,\"Localised: hello, reader\",\"Lokalizováno: ahoj, čtenáři\"\n",
            "gallery");
        loc.SetLanguages({{"en", "English"}, {"cs", "Čeština"}});
    }
    loc.SetCurrentLanguage("en");

    SceneObject* root = SceneObject::Create("Gallery Canvas");
    g.Root = root;
    g.Canvas = root->AddComponent<UI::Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->UiScaleMode = CanvasScaler::EScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1280, 720};
    scaler->MatchWidthOrHeight = 0.5f;
    g.Events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();

    Fill("Background", root)->AddComponent<Image>()->SetColor({0.93f, 0.945f, 0.96f, 1});
    g.Title =
        Label(Node("Title", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-48, 40}), "UI kit gallery", 28);
    g.Title->SetFontStyle(Text::EFontStyle::Bold);

    // Left: the controls, stacked by a vertical layout group.
    SceneObject* left = Fill("Controls", root, 24, 652, 70, 24);
    Panel(left, PANEL);
    auto* column = left->AddComponent<VerticalLayoutGroup>();
    column->Padding = {20, 20, 20, 20};
    column->Spacing = 12;
    column->ChildForceExpandHeight = false;

    SceneObject* buttons = SceneObject::Create("Buttons", left);
    Height(buttons, 40);
    auto* row = buttons->AddComponent<HorizontalLayoutGroup>();
    row->Spacing = 12;
    g.Button = MakeButton(buttons, "Press Button", "Press me");
    g.DisabledButton = MakeButton(buttons, "Disabled Button", "Disabled");
    g.DisabledButton->SetInteractable(false);
    g.Status =
        Label(Node("Status", buttons, {0, 0}, {0, 0}), "Clicks: 0", 16, ETextAnchor::MiddleCenter, MUTED);
    {
        Text* status = g.Status;
        auto clicks = g.Clicks;
        g.Button->OnClick.Add([status, clicks] { status->SetText("Clicks: " + std::to_string(++*clicks)); });
    }

    g.Toggle = MakeToggle(left, "Grid Toggle", "Show the grid", false);
    Height(g.Toggle->GetSceneObject(), 28);

    SceneObject* choices = SceneObject::Create("Sizes", left);
    Height(choices, 28);
    choices->AddComponent<HorizontalLayoutGroup>()->Spacing = 8;
    g.Group = choices->AddComponent<ToggleGroup>();
    const char* names[3] = {"Small", "Medium", "Large"};
    for (int i = 0; i < 3; ++i) {
        g.Choices[i] = MakeToggle(choices, names[i], names[i], true);
        g.Choices[i]->SetIsOnWithoutNotify(i == 1);
        g.Choices[i]->SetGroup(g.Group);
    }

    SceneObject* slider = SceneObject::Create("Slider", left);
    Height(slider, 24);
    SceneObject* track = Node("Track", slider, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    Panel(track, {0.82f, 0.86f, 0.91f, 1})->PixelsPerUnitMultiplier = 2.5f;
    SceneObject* fillArea = Node("Fill Area", slider, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    SceneObject* fill = Fill("Fill", fillArea);
    Panel(fill, ACCENT)->PixelsPerUnitMultiplier = 2.5f;
    SceneObject* slideArea = Fill("Handle Slide Area", slider, 11, 11);
    SceneObject* handle = Node("Handle", slideArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {22, -2});
    auto* handleImg = handle->AddComponent<Image>();
    handleImg->SetSprite(CircleSprite(22));
    handleImg->SetColor({0.1f, 0.3f, 0.7f, 1});
    g.Slider = slider->AddComponent<Slider>();
    g.Slider->FillRect = fill;
    g.Slider->HandleRect = handle;
    g.Slider->TargetGraphic = handleImg;
    g.Slider->SetMaxValue(10);
    g.Slider->SetWholeNumbers(true);
    g.Slider->SetValueWithoutNotify(4);

    g.Name = MakeInput(left, "Name Field", "Enter your name");
    Height(g.Name->GetSceneObject(), 40);
    g.Password = MakeInput(left, "Password Field", "Password");
    g.Password->ContentType = InputField::EContentType::Password;
    Height(g.Password->GetSceneObject(), 40);

    SceneObject* dd = SceneObject::Create("Dropdown", left);
    Height(dd, 40);
    auto* ddBg = Panel(dd, Color::White());
    g.Dropdown = dd->AddComponent<UI::Dropdown>();
    ColorBlock ddColors;
    ddColors.NormalColor = {0.86f, 0.89f, 0.93f, 1};
    g.Dropdown->SetColors(ddColors);
    g.Dropdown->TargetGraphic = ddBg;
    g.Dropdown->CaptionText = Label(Fill("Caption", dd, 12, 36), "");
    Label(Fill("Arrow", dd, 0, 12), "\u25BC", 12, ETextAnchor::MiddleRight, MUTED);
    g.Dropdown->AddOptions({"Mechanics", "Optics", "Thermodynamics"});

    g.RichLabel =
        Label(SceneObject::Create("Rich Label", left),
              "<b>Bold</b>, <i>italic</i>, <color=#C0392B>coloured</color>, <s>struck through</s> and "
              "<size=130%>larger</size> text that wraps onto a second line when the column is narrow.");
    g.RichLabel->SetAlignment(ETextAnchor::UpperLeft);
    Height(g.RichLabel->GetSceneObject(), 44);

    g.Notes = MakeInput(left, "Notes Field", "Notes (several lines)", true);
    Height(g.Notes->GetSceneObject(), 64);

    // Right: a scroll view over a list sized by its content.
    SceneObject* right = Fill("Lists", root, 652, 24, 70, 24);
    Panel(right, PANEL);
    Label(Node("Header", right, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-40, 28}), "Scroll view", 20)
        ->SetFontStyle(Text::EFontStyle::Bold);
    SceneObject* scroll = Fill("Scroll View", right, 20, 20, 48, 104);
    g.Scroll = scroll->AddComponent<ScrollRect>();
    g.Scroll->Horizontal = false;
    SceneObject* viewport = Fill("Viewport", scroll);
    viewport->AddComponent<Image>()->SetColor({0.96f, 0.97f, 0.98f, 1});
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = Node("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->Padding = {8, 8, 8, 8};
    list->Spacing = 6;
    list->ChildForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::EFitMode::PreferredSize;
    g.Scroll->Viewport = viewport;
    g.Scroll->Content = content;
    SpriteSheet* icons = IconSheet();
    for (int i = 1; i <= 24; ++i) {
        SceneObject* item = SceneObject::Create("Item " + std::to_string(i), content);
        Panel(item, i % 2 ? Color::White() : Color{0.92f, 0.95f, 1, 1});
        auto* h = item->AddComponent<HorizontalLayoutGroup>();
        h->Padding = {10, 10, 8, 8};
        h->Spacing = 10;
        h->ChildForceExpandWidth = false;
        h->ChildForceExpandHeight = false;
        h->ChildAlignment = ETextAnchor::MiddleLeft;
        SceneObject* icon = SceneObject::Create("Icon", item);
        auto* iconImg = icon->AddComponent<Image>();
        iconImg->Sheet = icons;
        iconImg->Frame = i % 2;
        iconImg->SetColor(i % 2 ? ACCENT : Color{0.85f, 0.45f, 0.2f, 1});
        if (i == 1) g.SheetIcon = iconImg;
        auto* le = icon->AddComponent<LayoutElement>();
        le->MinWidthValue = le->PreferredWidthValue = 16;
        le->MinHeightValue = le->PreferredHeightValue = 16;
        std::string text =
            "Item " + std::to_string(i) + ": " +
            (i % 3 == 0
                 ? std::string(
                       "a longer entry whose text wraps onto the next line, so the rows differ in height")
                 : std::string("one line"));
        auto* t = Label(SceneObject::Create("Text", item), text, 15);
        t->SetAlignment(ETextAnchor::MiddleLeft);
        t->GetSceneObject()->AddComponent<LayoutElement>()->FlexibleWidthValue = 1;
    }

    SceneObject* raw = Node("Gradient", right, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {160, 64});
    auto* rawImg = raw->AddComponent<RawImage>();
    rawImg->SetTexture(GradientTexture());
    SceneObject* locObj = Node("Greeting", right, {0, 0}, {1, 0}, {0, 0}, {196, 20}, {-216, 64});
    Label(locObj, "", 16);
    g.Localized = locObj->AddComponent<LocalizedText>();
    g.Localized->SetTerm("Gallery/Greeting");
    return g;
}

} // namespace OrvanaUITest
