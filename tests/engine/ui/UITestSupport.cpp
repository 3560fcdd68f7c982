#include "UITestSupport.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/EventSystem.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/UITypes.h"

using namespace Orvana;
using Platform::EInputEventType;
using Platform::InputEvent;

namespace OrvanaUITest {

void UITest::SetUp() {
    Runtime::Reset();
    UI::RegisterUITypes();
    Resources::SetContentRoot(ORVANA_CONTENT_DIR);
    UI::Canvas::SetScreenSize(1280, 720);
    UI::Canvas::SetDisplayScale(1);
}

void UITest::TearDown() {
    UI::CanvasRenderer::Attach(nullptr);
    Runtime::Reset();
    UI::CanvasRenderer::ReleaseTextures();
    renderer.reset();
}

Render::Renderer& UITest::AttachRenderer(int width, int height) {
    std::string error;
    renderer = Render::Renderer::CreateOffscreen(width, height, &error);
    EXPECT_TRUE(renderer) << error;
    UI::CanvasRenderer::ReleaseTextures();
    UI::CanvasRenderer::Attach(renderer.get(), {255, 255, 255, 255});
    UI::Canvas::SetScreenSize(width, height);
    return *renderer;
}

namespace {
void Send(InputEvent e) {
    if (auto* es = UI::EventSystem::Current()) es->Enqueue(e);
}
InputEvent At(EInputEventType type, float x, float y) {
    InputEvent e;
    e.Type = type;
    e.X = x;
    e.Y = y;
    e.Button = Platform::EMouseButton::Left;
    e.Clicks = 1;
    return e;
}
} // namespace

void UITest::Move(float x, float y) {
    Send(At(EInputEventType::PointerMove, x, y));
}
void UITest::Down(float x, float y, Platform::EKeyModifier mods) {
    auto e = At(EInputEventType::PointerDown, x, y);
    e.Modifiers = mods;
    Send(e);
}
void UITest::Up(float x, float y) {
    Send(At(EInputEventType::PointerUp, x, y));
}
void UITest::Wheel(float x, float y, float notches) {
    Move(x, y);
    auto e = At(EInputEventType::Wheel, x, y);
    e.DeltaY = notches;
    Send(e);
}
void UITest::Key(Platform::EKey key, Platform::EKeyModifier mods) {
    InputEvent e;
    e.Type = EInputEventType::KeyDown;
    e.Key = key;
    e.Modifiers = mods;
    Send(e);
    e.Type = EInputEventType::KeyUp;
    Send(e);
}
void UITest::Type(const std::string& text) {
    InputEvent e;
    e.Type = EInputEventType::TextInput;
    e.Text = text;
    Send(e);
}
void UITest::Compose(const std::string& text, int start) {
    InputEvent e;
    e.Type = EInputEventType::TextEditing;
    e.Text = text;
    e.EditStart = start;
    Send(e);
}
void UITest::ClickAt(float x, float y) {
    Move(x, y);
    Down(x, y);
    Step();
    Up(x, y);
    Step();
}

} // namespace OrvanaUITest
