// Pictures and video as the page views use them: a reused view never shows an earlier item's
// picture, a failed one shows the placeholder, and the video view's seek slider, play-and-pause
// and control bar.
#include "AppTestSupport.h"

#include "Data/Content/VideoContent.h"
#include "Data/Page/DefaultPageData.h"
#include "UI/Content/ContentComponentFactory.h"
#include "UI/Content/ContentWindowView.h"
#include "UI/Content/PictureSlot.h"
#include "UI/Content/VideoContentView.h"
#include "UI/Content/VideoPlayPause.h"
#include "UI/Content/VideoSeeker.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/UI/UITypes.h>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Orvana;
using namespace Orvana::UI::Content;

namespace {

// Both tests work on the same image widget and on two 4x4 pictures written to disk, A red and B
// blue, so loading really goes through files. They tell the pictures apart by sprite pointer, not
// by pixels.
class PictureSlotTest : public OrvanaAppTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // A failed save ends the set-up here and leaves the widget null; gtest then skips the test
        // body.
        for (auto [name, color] : {std::pair{"Pictures/A", Render::Color{255, 0, 0, 255}},
                                   std::pair{"Pictures/B", Render::Color{0, 0, 255, 255}}})
            ASSERT_TRUE(Render::SavePng(content / "Resources" / (std::string(name) + ".png"),
                                        Render::Image::Filled(4, 4, color)));
        image = SceneObject::Create("Picture")->AddComponent<Orvana::UI::Image>();
    }
    void TearDown() override {
        // The picture store is shared by the whole process, so pictures and hold counts left in it
        // would reach the next test. It is cleared while the base fixture still stands.
        Media::PictureStore::Shared().Clear();
        AppTest::TearDown();
    }
    Orvana::UI::Image* image = nullptr;
};

// The slot has to drop the result of a load that was replaced or cleared, since the load may
// finish after the slot has moved on.
TEST_F(PictureSlotTest, AReusedSlotShowsOnlyItsLatestPicture) {
    auto& store = Media::PictureStore::Shared();
    PictureSlot slot;
    slot.Load({"Pictures/A"}, image);
    // Begun again with another item before the first load finished.
    slot.Load({"Pictures/B"}, image);
    // Nothing waits between the two loads, so this is where both may finish. The widget must end
    // with B however they end.
    store.WaitForPending();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite(), store.Loaded("Pictures/B"));
    EXPECT_EQ(store.Loaded("Pictures/A"), nullptr) << "nobody holds the first picture any more";
    // A late result for A would be delivered in one of these frames and replace B, so the sprite
    // is checked again after them.
    for (int i = 0; i < 3; ++i)
        host.Step();
    EXPECT_EQ(image->GetSprite(), store.Loaded("Pictures/B"));

    // Cleared (the view ended) while loading: the widget stays empty.
    slot.Clear();
    // The slot is cleared between starting the load and waiting for it, so a finished A finds a
    // slot that no longer wants it.
    slot.Load({"Pictures/A"}, image);
    slot.Clear();
    store.WaitForPending();
    EXPECT_EQ(image->GetSprite(), nullptr);
    // The widget being empty does not prove that the picture was let go. The count of zero does: a
    // hold left behind would keep B in the store.
    EXPECT_EQ(store.HoldCount("Pictures/B"), 0);
}

TEST_F(PictureSlotTest, AHeldPictureShowsInTheSameCallAndAFailedOneShowsThePlaceholder) {
    auto& store = Media::PictureStore::Shared();
    PictureSlot first, second;
    first.Load({"Pictures/A"}, image);
    store.WaitForPending();
    auto* other = SceneObject::Create("Other")->AddComponent<Orvana::UI::Image>();
    // No wait and no frame comes between this load and the checks, so the sprite has to be set
    // inside the call itself. The first slot still holds A at this point.
    second.Load({"Pictures/A"}, other);
    EXPECT_EQ(other->GetSprite(), image->GetSprite()) << "already held: shown at once, without a load";
    EXPECT_FALSE(second.Loading());

    // The slot is given a bare pointer, so this local has to keep the placeholder alive until the
    // checks are done.
    auto placeholder = Orvana::UI::Sprite::FromImage(Render::Image::Filled(2, 2, {128, 128, 128, 255}));
    // The capture starts before the load, or the warning that names the missing picture could be
    // missed.
    Orvana::LogCapture log;
    first.Load({"Pictures/Nowhere"}, image, placeholder.get());
    store.WaitForPending();
    EXPECT_EQ(image->GetSprite(), placeholder.get());
    EXPECT_TRUE(log.Contains(Orvana::LogLevel::Warning, "Pictures/Nowhere"));
}

// The video view from the shipped template, on a clip made with ffmpeg's test source.
class VideoViewTest : public OrvanaAppTest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        clip = scratch / "clip.mp4";
        // Two seconds at 25 frames a second make 50 frames, the number the slider's range is
        // checked against.
        std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i testsrc=s=64x36:r=25:d=2 -c:v libx264 "
                          "-preset ultrafast -pix_fmt yuv420p \"" +
                          clip.string() + "\" 2>/dev/null";
        // Any non-zero result, also when ffmpeg is not installed, skips the test instead of
        // failing it. The rest of the set-up is then left out, but the tear-down still runs.
        if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "ffmpeg cannot make a clip";
        UseShippedContent();
        window = SceneObject::Create("Window")->AddComponent<ContentWindowView>();
        auto* item = new Data::Content::VideoContent();
        item->Clip = {clip.string()};
        page.Layout.emplace_back(item);
        window->ShowPage(&page);
        // The page has one item, so its view is the first. A view of another type gives null here
        // and stops at the next line.
        view = dynamic_cast<VideoContentView*>(window->ActiveViews().at(0));
        ASSERT_TRUE(view && view->Player && view->SeekSlider);
    }
    void TearDown() override {
        // The factory's pools are reached by a static call and not through the window, so they are
        // emptied separately, before the base fixture goes down.
        ContentComponentFactory::CleanupPools();
        AppTest::TearDown();
    }
    std::filesystem::path clip;
    // The window is shown the address of this page, so it is a member and lasts as long as the
    // test.
    Data::Page::DefaultPageData page;
    ContentWindowView* window = nullptr;
    VideoContentView* view = nullptr;
};

// The slider counts from 0 and the player stands at frame 1, so a fresh view must not copy the
// player's position to the slider.
TEST_F(VideoViewTest, TheSliderStartsAtZeroWhileThePlayerStandsAtFrameOne) {
    EXPECT_EQ(view->SeekSlider->MaxValue(), 50);
    EXPECT_EQ(view->SeekSlider->Value(), 0);
    EXPECT_EQ(view->Player->Frame(), 1);
    EXPECT_FALSE(view->NoVideoInfo->ActiveSelf());
    EXPECT_FALSE(view->LoadingBlock->ActiveSelf());

    // The fraction is cut off, not rounded: 12.9 gives frame 12, where rounding would give 13.
    view->OnSeek(12.9f);
    EXPECT_EQ(view->Player->Frame(), 12);

    // Both the page's slider and a popup's slider follow the player.
    auto* seeker = SceneObject::Create("Seeker")->AddComponent<VideoSeeker>();
    auto* extra = SceneObject::Create("Extra")->AddComponent<Orvana::UI::Slider>();
    // The second slider gets the clip's range by hand, so that frames 12 and 30 both fit in it.
    extra->SetMaxValue(50);
    seeker->VideoView = view;
    seeker->AdditionalSlider = extra;
    // The seek has to be finished before the step, because one step is all the sliders get to take
    // over the new frame.
    view->Player->WaitUntilReady();
    host.Step();
    EXPECT_EQ(view->SeekSlider->Value(), 12);
    EXPECT_EQ(extra->Value(), 12);
    seeker->Freeze(true);
    view->OnSeek(30);
    host.Step();
    EXPECT_EQ(extra->Value(), 12) << "frozen while the reader drags";
    seeker->Freeze(false);
    for (int i = 0; i < 4; ++i)
        host.Step(); // 0.4 s: past the 0.2 s hold
    EXPECT_EQ(extra->Value(), 30);
}

TEST_F(VideoViewTest, ATapOnAHiddenBarOnlyShowsIt) {
    using Clock = VideoPlayPause::Clock;
    // A static can be read by the lambda below without a capture. Time stands still unless the
    // test moves it on.
    static Clock::time_point now = Clock::now();
    VideoPlayPause::Now = [] { return now; };
    auto* bar = SceneObject::Create("Bar");
    // The height of 40 is what the hidden bar's offset of -40 comes from.
    bar->GetTransform().SetSizeDelta({100, 40});
    auto* button = SceneObject::Create("PlayPause")->AddComponent<VideoPlayPause>();
    button->VideoView = view;
    button->VideoControlBar = bar;
    host.Step();

    button->RelayPlayPause();
    EXPECT_TRUE(view->Player->IsPlaying());
    EXPECT_TRUE(button->IsControlBarVisible());
    // Four seconds without a tap are longer than the bar stays up. It goes in the next frame, not
    // when the clock moves.
    now += std::chrono::seconds(4);
    host.Step();
    EXPECT_FALSE(button->IsControlBarVisible());
    EXPECT_EQ(bar->GetTransform().AnchoredPosition().y, -40) << "the hidden bar sits below its place";
    button->RelayPlayPause();
    EXPECT_TRUE(view->Player->IsPlaying()) << "the first tap only brings the bar back";
    EXPECT_TRUE(button->IsControlBarVisible());
    // The clock has not moved since the last tap, so the bar is still up and this tap reaches the
    // player.
    button->RelayPlayPause();
    EXPECT_FALSE(view->Player->IsPlaying()) << "a second tap within the time pauses";
    EXPECT_TRUE(button->IsControlBarVisible());
    // The clock is a static of the class, so the real one is put back for whatever runs later in
    // the process.
    VideoPlayPause::Now = [] { return Clock::now(); };
}

TEST_F(VideoViewTest, AnItemWithoutAClipShowsTheNotice) {
    Data::Page::DefaultPageData empty;
    // The item's clip is left unset, and the page goes to the window that has just shown a video.
    // The notice must appear and the slider's range must drop from 50 to 0.
    empty.Layout.emplace_back(new Data::Content::VideoContent());
    window->ShowPage(&empty);
    auto* none = dynamic_cast<VideoContentView*>(window->ActiveViews().at(0));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->NoVideoInfo->ActiveSelf());
    EXPECT_EQ(none->SeekSlider->MaxValue(), 0);
}

} // namespace
