#include "UITestSupport.h"

#include "Orvana/Render/ImageIO.h"
#include "Orvana/UI/Canvas.h"
#include "Orvana/UI/Graphics.h"
#include "Orvana/UI/WindowHost.h"

#include <filesystem>
#include <unistd.h>

using namespace Orvana;
using namespace Orvana::UI;
using OrvanaUITest::UITest;

namespace {

using WindowHostTest = UITest;

TEST_F(WindowHostTest, OffscreenRunsFramesAndCapturesTheNextOne) {
    WindowHost::Options o;
    o.Headless = true;
    o.Width = 320;
    o.Height = 200;
    o.FixedDeltaTime = 0.02f;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    EXPECT_TRUE(host.IsHeadless());
    EXPECT_EQ(host.Window(), nullptr);
    EXPECT_EQ(Canvas::ScreenWidth(), 320);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* box = SceneObject::Create("Box", canvas);
    box->GetTransform().SetSizeDelta({100, 100});
    box->AddComponent<Image>()->SetColor({0, 0, 1, 1});

    auto file =
        std::filesystem::temp_directory_path() / ("orvana-host-" + std::to_string(::getpid()) + "/shot.png");
    bool captured = false;
    host.CaptureNextFrame(file, [&](bool ok) { captured = ok; });
    long frames = Time::FrameCount();
    Runtime::Get().AddFrameHook(FramePhase::EndOfFrame, [] {
        if (Time::FrameCount() >= 5) Runtime::Get().Quit(3);
    });
    EXPECT_EQ(host.Run(100), 3) << "the exit code of the quit request";
    EXPECT_GE(Time::FrameCount() - frames, 4);
    EXPECT_NEAR(Time::Now(), 0.02f * static_cast<float>(Time::FrameCount()), 1e-3);
    ASSERT_TRUE(captured);
    auto shot = Render::LoadImageFile(file);
    ASSERT_TRUE(shot) << shot.Error;
    EXPECT_EQ(shot.Value.Width, 320);
    EXPECT_EQ(shot.Value.At(160, 100), (Render::Color{0, 0, 255, 255}));
    EXPECT_EQ(shot.Value.At(5, 5), (Render::Color{255, 255, 255, 255}));
    std::filesystem::remove_all(file.parent_path());
}

} // namespace

namespace {

TEST_F(WindowHostTest, FramesAreDrawnAndCapturedEvenWithoutACanvas) {
    WindowHost::Options o;
    o.Headless = true;
    o.Width = 64;
    o.Height = 48;
    WindowHost host(o);
    ASSERT_TRUE(host.Ok()) << host.Error();
    auto file =
        std::filesystem::temp_directory_path() / ("orvana-host-empty-" + std::to_string(::getpid()) + ".png");
    bool captured = false;
    host.CaptureNextFrame(file, [&](bool ok) { captured = ok; });
    EXPECT_TRUE(host.Frame());
    EXPECT_TRUE(captured);
    auto shot = Render::LoadImageFile(file);
    ASSERT_TRUE(shot) << shot.Error;
    EXPECT_EQ(shot.Value.At(10, 10), (Render::Color{255, 255, 255, 255}));
    std::filesystem::remove(file);
}

} // namespace
