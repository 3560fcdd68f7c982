// Frames that would show the last frame's picture are neither drawn nor presented; every kind of
// change draws the next frame, and what stays on screen is what a full redraw would show.
#include "UITestSupport.h"

#include "Gallery.h"
#include "Orvana/Core/FrameRequests.h"
#include "Orvana/Platform/Window.h"
#include "Orvana/Render/ImageCompare.h"
#include "Orvana/Render/ImageIO.h"
#include "Orvana/UI/CanvasRenderer.h"
#include "Orvana/UI/WindowHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::BuildGallery;
using OrvanaUITest::UITest;

namespace {

using Orvana::UI::Image;
using Orvana::UI::Text;

SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size, Color color) {
    SceneObject* o = SceneObject::Create(name, parent);
    Transform& t = o->GetTransform();
    t.SetAnchors({0, 1}, {0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta(size);
    t.SetAnchoredPosition({pos.x, -pos.y}); // from the parent's top-left, y down
    if (color.a > 0) o->AddComponent<Image>()->SetColor(color);
    return o;
}

Render::Image Solid(int w, int h, Render::Color c) {
    return Render::Image::Filled(w, h, c);
}

// The gallery plus a few free-standing pieces over it, away from its layout groups.
struct Scene {
    Render::Renderer* r = nullptr;
    OrvanaUITest::Gallery g;
    SceneObject* area = nullptr;   // a plain container at (560, 260)
    SceneObject* box = nullptr;    // red, 80x80, in the area
    Image* image = nullptr;        // the box's
    SceneObject* cover = nullptr;  // green, half over the box, after it
    SceneObject* clip = nullptr;   // 40x40 with a RectMask2D, a blue 120x20 bar inside
    SceneObject* hidden = nullptr; // an inactive yellow box
    RawImage* raw = nullptr;       // 64x64, shows `texture`
    Texture2D* texture = nullptr;
    RawImage* target = nullptr; // shows a render target
    Render::TextureHandle targetHandle;
    RawImage* video = nullptr; // shows a streaming BGRA texture
    Render::TextureHandle videoHandle;
    Canvas* overlay = nullptr;         // a second root canvas without a scaler, sort order 1
    SceneObject* overlayBox = nullptr; // magenta, at its top-left
    std::vector<std::unique_ptr<Texture2D>> owned;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

Scene BuildScene(Render::Renderer& r) {
    Scene s;
    s.r = &r;
    s.g = BuildGallery();
    s.area = Box("Area", s.g.Root, {560, 260}, {400, 300}, {0, 0, 0, 0});
    s.box = Box("Box", s.area, {0, 0}, {80, 80}, {1, 0, 0, 1});
    s.image = s.box->GetComponent<Image>();
    s.cover = Box("Cover", s.area, {40, 40}, {80, 80}, {0, 0.6f, 0, 1});
    s.clip = Box("Clip", s.area, {140, 0}, {40, 40}, {0, 0, 0, 0});
    s.clip->AddComponent<RectMask2D>();
    Box("Bar", s.clip, {0, 0}, {120, 20}, {0, 0, 1, 1});
    s.hidden = Box("Hidden", s.area, {200, 0}, {60, 60}, {1, 1, 0, 1});
    s.hidden->SetActive(false);

    Render::Image quarters = Solid(2, 2, {0, 128, 255, 255});
    quarters.Set(1, 1, {255, 255, 255, 255});
    s.owned.push_back(std::make_unique<Texture2D>(quarters));
    s.texture = s.owned.back().get();
    s.raw = Box("Raw", s.area, {0, 140}, {64, 64}, {0, 0, 0, 0})->AddComponent<RawImage>();
    s.raw->SetTexture(s.texture);

    s.targetHandle = r.CreateRenderTarget(32, 32);
    if (r.BeginRenderTarget(s.targetHandle, Render::Color{200, 0, 200, 255})) r.EndRenderTarget();
    s.target = Box("Target", s.area, {80, 140}, {64, 64}, {0, 0, 0, 0})->AddComponent<RawImage>();
    s.target->SetRenderTarget(s.targetHandle);

    std::vector<std::uint8_t> bgra(16 * 16 * 4, 255);
    s.videoHandle = r.CreateTexture(16, 16, Render::EPixelFormat::BGRA8, bgra.data(), 0,
                                    Render::ETextureAccess::Streaming);
    s.video = Box("Video", s.area, {160, 140}, {64, 64}, {0, 0, 0, 0})->AddComponent<RawImage>();
    s.video->SetRenderTarget(s.videoHandle);

    SceneObject* overlay = SceneObject::Create("Overlay");
    s.overlay = overlay->AddComponent<Canvas>();
    s.overlay->SortOrder = 1;
    s.overlayBox = Box("OverlayBox", overlay, {1000, 600}, {60, 60}, {1, 0, 1, 1});
    return s;
}

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    std::function<void(Scene&)> prepare = {}; // before the scene settles
};

// One of each kind of change to what the kit draws.
const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"graphic colour",
         [](Scene& s) {
             s.image->SetColor({0.5f, 0, 0.5f, 1});
         }},
        {"graphic alpha to zero",
         [](Scene& s) {
             s.image->SetColor({1, 0, 0, 0});
         }},
        {"sprite",
         [](Scene& s) {
             s.sprites.push_back(Sprite::FromImage(Solid(4, 4, {10, 200, 90, 255})));
             s.image->SetSprite(s.sprites.back().get());
         }},
        {"sprite sheet frame",
         [](Scene& s) {
             Image* icon = s.g.SheetIcon;
             ASSERT_GT(icon->Sheet->FrameCount(), 1);
             icon->SetFrame((icon->Frame + 1) % icon->Sheet->FrameCount());
         }},
        {"image fill amount (plain field)",
         [](Scene& s) {
             s.image->Type = Image::EType::Filled;
             s.image->FillAmount = 0.5f;
         }},
        {"texture pixels",
         [](Scene& s) {
             s.texture->SetPixels(Solid(2, 2, {255, 128, 0, 255}));
         }}, // same size: updated in place
        {"raw image uv rect (plain field)",
         [](Scene& s) {
             s.raw->UvRect = {0, 0, 0.5f, 0.5f};
         }},
        {"label text", [](Scene& s) { s.g.Status->SetText("Clicks: 99"); }},
        {"label style", [](Scene& s) { s.g.Title->SetFontStyle(Text::EFontStyle::Italic); }},
        {"rect size",
         [](Scene& s) {
             s.box->GetTransform().SetSizeDelta({120, 60});
         }},
        {"position",
         [](Scene& s) {
             s.box->GetTransform().SetAnchoredPosition({10, -10});
         }},
        {"parent moved",
         [](Scene& s) {
             s.area->GetTransform().SetAnchoredPosition({500, -200});
         }},
        {"scale",
         [](Scene& s) {
             s.box->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"hidden", [](Scene& s) { s.box->SetActive(false); }},
        {"shown", [](Scene& s) { s.hidden->SetActive(true); }},
        {"graphic disabled", [](Scene& s) { s.image->SetEnabled(false); }},
        {"added",
         [](Scene& s) {
             Box("New", s.area, {300, 200}, {50, 50}, {0.2f, 0.2f, 0.2f, 1});
         }},
        {"removed", [](Scene& s) { Object::DestroyImmediate(s.cover); }},
        {"reordered", [](Scene& s) { s.cover->SetSiblingIndex(0); }},
        {"canvas sort order (plain field)",
         [](Scene& s) { s.overlay->SortOrder = -1; }}, // under the gallery's background
        {"canvas scaler",
         [](Scene& s) {
             s.g.Root->GetComponent<CanvasScaler>()->ReferenceResolution = {1000, 600};
         }},
        {"display scale", [](Scene&) { Canvas::SetDisplayScale(1.5f); }},
        {"clip removed", [](Scene& s) { s.clip->GetComponent<RectMask2D>()->SetEnabled(false); }},
        {"clip resized",
         [](Scene& s) {
             s.clip->GetTransform().SetSizeDelta({90, 40});
         }},
        {"mask graphic shown (plain field)",
         [](Scene& s) { s.clip->GetComponent<Mask>()->ShowMaskGraphic = true; },
         [](Scene& s) {
             s.clip->GetComponent<RectMask2D>()->SetEnabled(false);
             s.clip->AddComponent<Image>()->SetColor({0, 0, 0, 1});
             s.clip->AddComponent<Mask>()->ShowMaskGraphic = false;
         }},
        {"render target drawn into",
         [](Scene& s) {
             ASSERT_TRUE(s.r->BeginRenderTarget(s.targetHandle, Render::Color{0, 200, 0, 255}));
             s.r->DrawRect({0, 0, 16, 16}, {0, 0, 0, 255});
             s.r->EndRenderTarget();
         }},
        {"video texture updated",
         [](Scene& s) {
             std::vector<std::uint8_t> bgra(16 * 16 * 4);
             for (size_t i = 0; i < bgra.size(); i += 4)
                 bgra[i] = 255, bgra[i + 3] = 255; // blue
             ASSERT_TRUE(s.r->UpdateTexture(s.videoHandle, {0, 0, 16, 16}, bgra.data()));
         }},
        {"clear colour",
         [](Scene& s) {
             CanvasRenderer::Attach(s.r, {20, 40, 60, 255});
         },
         [](Scene& s) {
             s.g.Root->GetComponentInChildren<Image>()->SetEnabled(false);
         }}, // the gallery's background
    };
    return changes;
}

class RedrawTest : public UITest, public ::testing::WithParamInterface<size_t> {};

TEST_F(UITest, ASteadyGalleryIsDrawnOnceAndThenNeitherDrawnNorPresented) {
    auto& r = AttachRenderer(1280, 720);
    auto g = BuildGallery();
    Step();
    EXPECT_EQ(r.FramesDrawn(), 1);
    EXPECT_TRUE(CanvasRenderer::LastFrame().Drawn);
    EXPECT_GT(CanvasRenderer::LastFrame().Graphics, 50);
    EXPECT_GT(r.LastFrameDrawCalls(), 50);
    Render::Image first = r.ReadPixels();
    Step(30);
    EXPECT_EQ(r.FramesDrawn(), 1) << "nothing changed";
    EXPECT_FALSE(CanvasRenderer::LastFrame().Drawn);
    EXPECT_EQ(CanvasRenderer::LastFrame().Graphics, 0);
    EXPECT_TRUE(r.ReadPixels().Pixels == first.Pixels);

    // Forced and switched-off skipping both draw again, the same picture.
    CanvasRenderer::RedrawNextFrame();
    Step(2);
    EXPECT_EQ(r.FramesDrawn(), 2);
    CanvasRenderer::SetSkipUnchangedFrames(false);
    Step(3);
    CanvasRenderer::SetSkipUnchangedFrames(true);
    EXPECT_EQ(r.FramesDrawn(), 5);
    EXPECT_TRUE(r.ReadPixels().Pixels == first.Pixels);
}

TEST_P(RedrawTest, AChangeDrawsExactlyTheNextFrameAndLeavesWhatAFullRedrawShows) {
    const Change& change = Changes()[GetParam()];
    SCOPED_TRACE(change.name);
    auto& r = AttachRenderer(1280, 720);
    Scene s = BuildScene(r);
    if (change.prepare) change.prepare(s);
    Step(3);
    long frames = r.FramesDrawn();
    Step(2);
    ASSERT_EQ(r.FramesDrawn(), frames) << "steady before the change";
    Render::Image before = r.ReadPixels();

    change.apply(s);
    Step();
    EXPECT_EQ(r.FramesDrawn(), frames + 1) << "the change is drawn";
    Step(3);
    EXPECT_EQ(r.FramesDrawn(), frames + 1) << "and then nothing";
    Render::Image shown = r.ReadPixels();
    EXPECT_FALSE(shown.Pixels == before.Pixels) << "the change shows";

    CanvasRenderer::RedrawNextFrame();
    Step();
    EXPECT_EQ(r.FramesDrawn(), frames + 2);
    Render::Image full = r.ReadPixels();
    auto diff = Render::CompareImages(shown, full, 0);
    EXPECT_EQ(diff.DifferingPixels, 0) << "what stayed on screen is what a full redraw draws";
}

INSTANTIATE_TEST_SUITE_P(Changes, RedrawTest, ::testing::Range<size_t>(0, Changes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name;
                             for (char c : std::string(Changes()[info.param].name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST_F(UITest, ABlinkingCaretDrawsOnlyWhenItTurnsOnOrOff) {
    auto& r = AttachRenderer(1280, 720);
    auto g = BuildGallery();
    g.Name->CaretBlinkRate = 1; // on for 30 frames, off for 30
    g.Name->ActivateInputField();
    Step(60); // the field's highlight settles
    std::vector<int> drawnAt;
    long frames = r.FramesDrawn();
    for (int i = 0; i < 240; ++i) {
        Step();
        if (r.FramesDrawn() != frames) drawnAt.push_back(i);
        frames = r.FramesDrawn();
    }
    ASSERT_GE(drawnAt.size(), 7u);
    EXPECT_LE(drawnAt.size(), 9u);
    for (size_t i = 1; i < drawnAt.size(); ++i) {
        int gap = drawnAt[i] - drawnAt[i - 1];
        EXPECT_TRUE(gap >= 29 && gap <= 31) << "frame " << drawnAt[i] << " after " << drawnAt[i - 1];
    }

    // A colour fade draws every frame while it runs, then stops.
    g.Button->GetSceneObject()->GetComponent<Image>()->CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0.25f);
    frames = r.FramesDrawn();
    Step(10);
    EXPECT_EQ(r.FramesDrawn(), frames + 10);
}

TEST_F(UITest, ACaptureDuringASteadyStateStillWritesTheFrame) {
    WindowHost::Options o;
    o.Headless = true;
    o.Width = 1280;
    o.Height = 720;
    o.FixedDeltaTime = 1.0f / 60;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    auto g = BuildGallery();
    host.Run(3);
    long frames = host.Renderer().FramesDrawn();
    host.Run(5);
    ASSERT_EQ(host.Renderer().FramesDrawn(), frames) << "steady";

    auto file = std::filesystem::temp_directory_path() /
                ("orvana-redraw-" + std::to_string(::getpid()) + "/steady.png");
    bool captured = false;
    host.CaptureNextFrame(file, [&](bool ok) { captured = ok; });
    EXPECT_TRUE(host.Frame());
    ASSERT_TRUE(captured);
    EXPECT_EQ(host.Renderer().FramesDrawn(), frames + 1);
    auto shot = Render::LoadImageFile(file);
    ASSERT_TRUE(shot) << shot.Error;
    auto reference = Render::LoadImageFile(std::filesystem::path(ORVANA_UI_REFERENCE_DIR) / "gallery.png");
    ASSERT_TRUE(reference) << reference.Error;
    auto diff = Render::CompareImages(shot.Value, reference.Value, 24);
    EXPECT_TRUE(diff.SameSize);
    EXPECT_LT(diff.DifferingFraction, 0.002)
        << diff.DifferingPixels << " pixels differ from the gallery reference";
    host.Run(3);
    EXPECT_EQ(host.Renderer().FramesDrawn(), frames + 1) << "steady again after the capture";
    std::filesystem::remove_all(file.parent_path());
}

} // namespace

namespace {

// A real window: under xvfb-run in CI. Without a display the test skips, unless the run says a
// display must be there.
using WindowHostWindow = UITest;

TEST_F(WindowHostWindow, ShownExposedRestoredAndResizedWindowsAreDrawnAgain) {
    const bool required = std::getenv("ORVANA_REQUIRE_DISPLAY") != nullptr;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        if (required) FAIL() << "no display although ORVANA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    WindowHost::Options o;
    o.Width = 320;
    o.Height = 200;
    o.VSync = false;
    o.FixedDeltaTime = 1.0f / 60;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    if (host.Window() == nullptr) {
        if (required) FAIL() << "no window";
        GTEST_SKIP() << "no window";
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Box("Box", canvas, {10, 10}, {50, 50}, {0, 0, 1, 1});

    // The window system's own events come when they come: run until ten frames in a row are skipped.
    auto settle = [&] {
        int still = 0;
        for (int i = 0; i < 300 && still < 10; ++i) {
            long before = host.Renderer().FramesDrawn();
            host.Frame();
            still = host.Renderer().FramesDrawn() == before ? still + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return still >= 10;
    };
    ASSERT_TRUE(settle());
    for (Uint8 kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = host.Window()->Id();
        SDL_PushEvent(&e);
        long before = host.Renderer().FramesDrawn();
        host.Frame();
        EXPECT_GT(host.Renderer().FramesDrawn(), before) << int(kind);
        EXPECT_TRUE(settle()) << int(kind);
    }

    long before = host.Renderer().FramesDrawn();
    SDL_SetWindowSize(static_cast<SDL_Window*>(host.Window()->NativeHandle()), 400, 260);
    bool resized = false;
    for (int i = 0; i < 200 && !resized; ++i) {
        host.Frame();
        resized = Canvas::ScreenWidth() == 400 && host.Renderer().FramesDrawn() > before;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(resized) << "the resized window is drawn at its new size";
    EXPECT_TRUE(settle());
}

} // namespace

namespace {

// A window whose picture stands still sleeps in the event wait; a worker's wake-up, a due timer
// or input ends the sleep.
TEST_F(WindowHostWindow, AStillWindowSleepsUntilWokenOrATimerIsDue) {
    const bool required = std::getenv("ORVANA_REQUIRE_DISPLAY") != nullptr;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        if (required) FAIL() << "no display although ORVANA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    WindowHost::Options o;
    o.Width = 200;
    o.Height = 120;
    o.VSync = false;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    if (host.Window() == nullptr) {
        if (required) FAIL() << "no window";
        GTEST_SKIP() << "no window";
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Box("Box", canvas, {10, 10}, {50, 50}, {0, 0, 1, 1});
    // A timer far off keeps a broken wake-up from hanging the test.
    auto* timer = SceneObject::Create("Timer")->AddComponent<Selectable>();
    timer->Invoke("Select", 30.0f);

    // The window system's own events (shown, exposed, focus) come when they come.
    bool asleep = false;
    for (int i = 0; i < 400 && !asleep; ++i) {
        host.Frame();
        asleep = host.WillSleep();
        if (!asleep) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(asleep) << "an unchanging window goes to sleep";
    EXPECT_GT(host.SleepSeconds(), 29.0) << "until the timer is due at the latest";

    using Clock = std::chrono::steady_clock;
    auto slept = [&](const std::function<void()>& wake) {
        while (!host.WillSleep())
            host.Frame();
        std::thread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            wake();
        });
        const auto start = Clock::now();
        host.Frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        worker.join();
        return seconds;
    };
    double woken = slept([] { FrameRequests::Wake(); });
    EXPECT_GE(woken, 0.04);
    EXPECT_LT(woken, 5.0) << "a worker's wake-up ends the sleep";

    timer->Invoke("Select", 0.2f);
    FrameRequests::Wake(); // the sleep already begun was for the far timer
    host.Frame();
    ASSERT_TRUE(host.WillSleep());
    EXPECT_GT(host.SleepSeconds(), 0) << "the sleep ends when the next timer is due";
    EXPECT_LE(host.SleepSeconds(), 0.2 + 1e-6);
}

} // namespace

namespace {

// Changes that touch a small part of the screen redraw only that part, and what they leave is
// what a full redraw draws.
const std::vector<Change>& LocalChanges() {
    static const std::vector<Change> changes = {
        {"label text", [](Scene& s) { s.g.Status->SetText("Clicks: 12345"); }},
        {"graphic colour",
         [](Scene& s) {
             s.image->SetColor({0.1f, 0.5f, 0.9f, 1});
         }},
        {"slider value", [](Scene& s) { s.g.Slider->SetValue(s.g.Slider->MinValue()); }},
        {"box moved",
         [](Scene& s) {
             s.box->GetTransform().SetAnchoredPosition({30, -20});
         }},
        {"graphic disabled", [](Scene& s) { s.image->SetEnabled(false); }},
        {"scrolled", [](Scene& s) { s.g.Scroll->SetVerticalNormalizedPosition(0.3f); }},
    };
    return changes;
}

void ExpectPartialRedrawsMatchFullOnes(Render::Renderer& r, Scene& s, const std::function<void()>& frame) {
    for (const Change& change : LocalChanges()) {
        SCOPED_TRACE(change.name);
        frame();
        frame();
        const int fullCalls = [&] {
            CanvasRenderer::RedrawNextFrame();
            frame();
            return r.LastFrameDrawCalls();
        }();
        change.apply(s);
        frame();
        ASSERT_TRUE(CanvasRenderer::LastFrame().Drawn);
        EXPECT_TRUE(CanvasRenderer::LastFrame().Partial);
        EXPECT_LT(r.LastFrameDrawCalls(), fullCalls) << "only what meets the damage is drawn";
        for (int i = 0; i < 10 && CanvasRenderer::LastFrame().Drawn; ++i)
            frame(); // scroll views and fades settle
        Render::Image shown = r.ReadPixels();
        CanvasRenderer::RedrawNextFrame();
        frame();
        EXPECT_FALSE(CanvasRenderer::LastFrame().Partial);
        auto diff = Render::CompareImages(shown, r.ReadPixels(), 0);
        EXPECT_EQ(diff.DifferingPixels, 0) << "a damaged redraw leaves what a full redraw draws";
    }
}

TEST_F(UITest, DamagedRedrawsOffscreenEqualFullRedraws) {
    auto& r = AttachRenderer(1280, 720);
    Scene s = BuildScene(r);
    ExpectPartialRedrawsMatchFullOnes(r, s, [&] { Step(); });
}

TEST_F(UITest, DamagedRedrawsOffscreenEqualFullRedrawsAtAFractionalCanvasScale) {
    // Scaled pictures cut by the damage must sample as they do whole.
    auto& r = AttachRenderer(1920, 1080);
    Scene s = BuildScene(r);
    Step();
    const float scale = s.g.Root->GetComponent<Canvas>()->ScaleFactor();
    ASSERT_NE(scale, std::round(scale));
    ExpectPartialRedrawsMatchFullOnes(r, s, [&] { Step(); });
}

TEST_F(WindowHostWindow, DamagedRedrawsInAWindowEqualFullRedraws) {
    const bool required = std::getenv("ORVANA_REQUIRE_DISPLAY") != nullptr;
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        if (required) FAIL() << "no display although ORVANA_REQUIRE_DISPLAY is set";
        GTEST_SKIP() << "no display";
    }
    WindowHost::Options o;
    o.Width = 1280;
    o.Height = 720;
    o.VSync = false;
    o.FixedDeltaTime = 1.0f / 60;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    if (host.Window() == nullptr) {
        if (required) FAIL() << "no window";
        GTEST_SKIP() << "no window";
    }
    Scene s = BuildScene(host.Renderer());
    for (int i = 0; i < 30; ++i)
        host.Frame(); // the window system's first events
    ExpectPartialRedrawsMatchFullOnes(host.Renderer(), s, [&] { host.Frame(); });
}

} // namespace
