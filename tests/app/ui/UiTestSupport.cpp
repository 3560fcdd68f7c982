/*
 * Builds and clears the environment the UI tests share, and turns simple pointer and key calls
 * into input events. SetUp registers types, replaces the shared preferences and makes the scene
 * that Make builds in. Single events go into the current event system's queue and wait there for a
 * frame, while ClickAt and Drag run the frames themselves. AttachRenderer adds an offscreen
 * renderer for tests that draw, and TearDown detaches it again.
 */
#include "UiTestSupport.h"

#include "AppTypes.h"

#include "Utils/ColorPresetSettings.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/SceneManager.h>
#include <Orvana/Platform/Preferences.h>
#include <Orvana/UI/Canvas.h>
#include <Orvana/UI/CanvasRenderer.h>
#include <Orvana/UI/EventSystem.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/UITypes.h>

#include <fstream>
#include <sstream>

namespace OrvanaAppTest {

void UiTest::SetUp() {
    AppTest::SetUp();
    Orvana::UI::RegisterUITypes();
    Orvana::App::RegisterAppTypes();
    // Keeps preferences in the test's scratch folder, so a test neither reads nor changes those of
    // the person running it.
    Orvana::Platform::Preferences::SetShared(
        std::make_unique<Orvana::Platform::Preferences>(scratch / "prefs.json"));
    // No registry in these tests: modules bring no colours unless a test says so.
    Utils::SetModuleColorSetSource([]() -> Utils::ColorSet* { return nullptr; });
    // Tests place objects and presses by this size; AttachRenderer replaces it with the renderer's
    // own.
    Orvana::UI::Canvas::SetScreenSize(1280, 720);
    Orvana::UI::Text::SetFontFolder(std::string(ORVANA_CONTENT_DIR) + "/Fonts");
    scene = Orvana::SceneManager::CreateScene("Test");
    Orvana::SceneManager::SetActiveScene(scene);
}

void UiTest::TearDown() {
    // The renderer is detached first and destroyed last. The base teardown and the release of
    // textures run in between, while it still exists.
    Orvana::UI::CanvasRenderer::Attach(nullptr);
    Utils::SetModuleColorSetSource({});
    AppTest::TearDown();
    Orvana::UI::CanvasRenderer::ReleaseTextures();
    renderer.reset();
}

Orvana::SceneObject* UiTest::Make(const std::string& name, Orvana::SceneObject* parent) {
    // With no parent the object becomes a root of the test scene, so SetUp must have run first.
    return parent ? Orvana::SceneObject::Create(name, parent) : scene->CreateRoot(name);
}

// Copies the colour files into the test's content under the same relative paths, so the test works
// on copies and the originals stay as they are.
void UiTest::InstallShippedColorSettings() {
    for (const char* file : {"Resources/ColorPresetSettings.asset", "Resources/ColorSets/DarkMode.asset",
                             "Resources/ColorSets/WhiteMode.asset"}) {
        std::ifstream in(std::string(ORVANA_CONTENT_DIR) + "/" + file);
        std::stringstream text;
        text << in.rdbuf();
        WriteContent(file, text.str());
    }
}

namespace {
using Orvana::Platform::EInputEventType;
using Orvana::Platform::InputEvent;
void Send(InputEvent e) {
    // With no current event system the event is dropped, so a test that sends input has to create
    // one first.
    if (auto* es = Orvana::UI::EventSystem::Current()) es->Enqueue(e);
}
InputEvent At(EInputEventType type, float x, float y) {
    InputEvent e;
    e.Type = type;
    e.X = x;
    e.Y = y;
    e.Button = Orvana::Platform::EMouseButton::Left;
    e.Clicks = 1;
    return e;
}
} // namespace

void UiTest::Move(float x, float y) {
    Send(At(EInputEventType::PointerMove, x, y));
}
void UiTest::Down(float x, float y) {
    Send(At(EInputEventType::PointerDown, x, y));
}
void UiTest::Up(float x, float y) {
    Send(At(EInputEventType::PointerUp, x, y));
}
// Press and release are queued together with the same modifiers, so one frame receives both and
// the key is not held across frames.
void UiTest::Key(Orvana::Platform::EKey key, Orvana::Platform::EKeyModifier mods) {
    InputEvent e;
    e.Type = EInputEventType::KeyDown;
    e.Key = key;
    e.Modifiers = mods;
    Send(e);
    e.Type = EInputEventType::KeyUp;
    Send(e);
}
// Sends the text as one event with no key events around it.
void UiTest::Type(const std::string& text) {
    InputEvent e;
    e.Type = EInputEventType::TextInput;
    e.Text = text;
    Send(e);
}
void UiTest::ClickAt(float x, float y) {
    Move(x, y);
    Down(x, y);
    // This frame separates press from release, so the press is handled before the button comes up.
    host.Step();
    Up(x, y);
    host.Step();
}
void UiTest::Drag(float x0, float y0, float x1, float y1, int steps) {
    Move(x0, y0);
    Down(x0, y0);
    host.Step();
    // Starts at 1 because the press already stands at the first point, and the last move lands on
    // the end point: 0 to 100 in 4 steps gives 25, 50, 75 and 100.
    for (int i = 1; i <= steps; ++i) {
        Move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        host.Step();
    }
    Up(x1, y1);
    host.Step();
}

Orvana::Render::Renderer& UiTest::AttachRenderer(int width, int height) {
    std::string error;
    renderer = Orvana::Render::Renderer::CreateOffscreen(width, height, &error);
    EXPECT_TRUE(renderer) << error;
    // Textures cached for an earlier renderer are let go before the new one is attached.
    Orvana::UI::CanvasRenderer::ReleaseTextures();
    Orvana::UI::CanvasRenderer::Attach(renderer.get(), {255, 255, 255, 255});
    // Matches the canvas to the render target, so that layout and picture have the same size.
    Orvana::UI::Canvas::SetScreenSize(width, height);
    return *renderer;
}

} // namespace OrvanaAppTest
