// Pictures loaded by reference off the main thread, and video playback of a clip made at test
// time with ffmpeg's test sources.
#include <Orvana/Core/Log.h>
#include <Orvana/Core/Resources.h>
#include <Orvana/Core/Runtime.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/Media/VideoPlayer.h>
#include <Orvana/Render/ImageIO.h>
#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/UITypes.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Orvana;
using Media::PictureStore;

namespace {

// Gives each test a fresh runtime and a content folder of its own. The picture store is shared by
// the whole process, so whatever a test leaves in it has to be cleared afterwards.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Types are registered after the reset, in the same order as in the test that resets the
        // runtime halfway.
        RegisterCoreTypes();
        UI::RegisterUITypes();
        std::random_device rd;
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("orvana-media-test-" + std::to_string(rd()));
        std::filesystem::create_directories(root / "Resources" / "Pictures");
        Resources::SetContentRoot(root);
    }
    // The store is emptied while the runtime of the test still exists. Removing the folder with an
    // error code means that a failed removal does not throw.
    void TearDown() override {
        PictureStore::Shared().Clear();
        Runtime::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Takes the name as the store does, relative to Resources and without the extension. A failed
    // assertion here leaves only this helper, and the calling test goes on.
    void Png(const std::string& name, int w, int h, Render::Color c) {
        ASSERT_TRUE(Render::SavePng(root / "Resources" / (name + ".png"), Render::Image::Filled(w, h, c)));
    }
    // Steps frames (the store delivers in the input phase) until `done` or a time limit.
    template <class F> bool StepUntil(F done) {
        // The short sleep gives the loading thread time to work between frames. With 2000 rounds
        // the wait lasts at least two seconds before it gives up. The condition is called several
        // times a round, so it must not have side effects.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Runtime::Get().StepFrame(1.0f / 60);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    std::filesystem::path root;
};

TEST_F(MediaTest, PicturesLoadOffTheMainThreadAndAHeldOneShowsAtOnce) {
    Png("Pictures/Red", 8, 4, {255, 0, 0, 255});
    auto& store = PictureStore::Shared();
    UI::Sprite* got = nullptr;
    bool called = false;
    // A ticket other than 0 means that the load is pending and the callback comes later. The hold
    // is taken by the call itself, not by the delivery.
    auto ticket = store.Acquire("Pictures/Red", [&](UI::Sprite* s) {
        got = s;
        called = true;
    });
    EXPECT_NE(ticket, 0u);
    EXPECT_FALSE(called) << "a first load is delivered later, on the main thread";
    ASSERT_TRUE(StepUntil([&] { return called; }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Size().x, 8);
    EXPECT_EQ(got->Size().y, 4);

    // Already held: handed over within the call, without a load.
    UI::Sprite* second = nullptr;
    EXPECT_EQ(store.Acquire("Pictures/Red", [&](UI::Sprite* s) { second = s; }), 0u);
    EXPECT_EQ(second, got);
    // Two calls to Acquire make two holds, even though the picture was loaded once. The releases
    // below take the count from 2 to 1 to 0.
    EXPECT_EQ(store.HoldCount("Pictures/Red"), 2);
    store.Release("Pictures/Red");
    EXPECT_EQ(store.Loaded("Pictures/Red"), got) << "one hold is left";
    store.Release("Pictures/Red");
    EXPECT_EQ(store.Loaded("Pictures/Red"), nullptr) << "the last release frees it";
    store.Release("Pictures/Red"); // a name not held is left alone
    EXPECT_EQ(store.HoldCount("Pictures/Red"), 0);
}

TEST_F(MediaTest, ACancelledLoadIsNeverDeliveredAndAFailedOneNamesThePicture) {
    Png("Pictures/Old", 4, 4, {0, 0, 255, 255});
    Png("Pictures/New", 6, 6, {0, 255, 0, 255});
    auto& store = PictureStore::Shared();
    // A view begun with one item and then with another before the first load finished.
    std::vector<std::string> shown;
    auto old = store.Acquire("Pictures/Old", [&](UI::Sprite*) { shown.push_back("old"); });
    // Cancel takes the ticket and stops the callback, while Release takes the name and gives up
    // the hold. Dropping a request that is still loading needs both.
    store.Cancel(old);
    store.Release("Pictures/Old");
    bool done = false;
    store.Acquire("Pictures/New", [&](UI::Sprite* s) {
        shown.push_back(s ? "new" : "none");
        done = true;
    });
    // Waiting for the pending loads as well lets the cancelled one finish, so a wrong delivery of
    // it would be seen in the list below.
    ASSERT_TRUE(StepUntil([&] { return done && store.PendingLoads() == 0; }));
    EXPECT_EQ(shown, std::vector<std::string>{"new"});
    EXPECT_EQ(store.Loaded("Pictures/Old"), nullptr) << "a result nobody holds is dropped";

    LogCapture log;
    bool failed = false;
    // A marker that is not null and is never dereferenced. Without it, the null check below would
    // also pass if the callback had left the result alone.
    UI::Sprite* result = reinterpret_cast<UI::Sprite*>(1);
    store.Acquire("Pictures/Missing", [&](UI::Sprite* s) {
        result = s;
        failed = true;
    });
    // A failed load still calls back, with null, so whoever waits for a picture is not left
    // waiting.
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Pictures/Missing"));
}

TEST_F(MediaTest, LoadsAreDeliveredInARuntimeStartedAfterAnEarlierOneEnded) {
    Png("Pictures/First", 2, 2, {255, 255, 255, 255});
    Png("Pictures/Second", 2, 2, {0, 0, 0, 255});
    auto& store = PictureStore::Shared();
    // An empty callback is allowed: the picture is asked for and held, and nobody is told.
    store.Acquire("Pictures/First", {});
    Runtime::Reset(); // the end of a run with a load still pending
    RegisterCoreTypes();
    UI::RegisterUITypes();
    bool done = false;
    // Only a real picture sets the flag, so a failed load runs into the time limit instead of
    // passing.
    store.Acquire("Pictures/Second", [&](UI::Sprite* s) { done = s != nullptr; });
    EXPECT_TRUE(StepUntil([&] { return done; })) << "the new runtime's frames deliver it";
}

TEST_F(MediaTest, VectorPicturesAreDrawnAtTheSizeShown) {
    // The drawing is 40 by 20 with its left half red. The stream is a temporary, so the file is
    // complete before the store reads it.
    std::ofstream(root / "Resources" / "Pictures" / "Box.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
           "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/></svg>";
    auto& store = PictureStore::Shared();
    UI::Sprite* got = nullptr;
    // A width of 400 with height 0 leaves the height to the drawing's proportions: 400 * 20 / 40 =
    // 200.
    store.Acquire(
        "Pictures/Box", [&](UI::Sprite* s) { got = s; }, 400, 0);
    // Delivers the callback without a frame being stepped, as the sprite is checked right after
    // it.
    store.WaitForPending();
    ASSERT_TRUE(got);
    ASSERT_EQ(got->Size().x, 400);
    ASSERT_EQ(got->Size().y, 200);
    const Render::Image& px = got->Texture->Pixels();
    // At ten times the size the red half covers x from 0 to 199, so 50 lies well inside it and 350
    // well outside. The limits leave room for small drawing differences.
    Render::Color left = px.At(50, 100), right = px.At(350, 100);
    EXPECT_GT(left.R, 230);
    EXPECT_GT(left.A, 230);
    EXPECT_LT(right.A, 25) << "the right half is transparent";
}

// A 2-second, 25 fps clip whose every frame has its own brightness (frame n: luma 16 + 4n), so
// a frame shown can be told apart from its neighbours.
class VideoTest : public MediaTest {
protected:
    // The base goes first because it creates the root folder used here. Without a working ffmpeg
    // the test is skipped before the player exists, so the test bodies can rely on the player
    // being set.
    void SetUp() override {
        MediaTest::SetUp();
        std::filesystem::create_directories(root / "Resources" / "Videos");
        clip = root / "Resources" / "Videos" / "Steps.mp4";
        // Two seconds at 25 fps give frames 0 to 49, with luma from 16 to 212. Keyframes are at
        // most 10 frames apart, so most seeks in the tests land between two of them and need
        // frames decoded on the way. The clip also has a sound track.
        std::string cmd = "ffmpeg -loglevel error -y -f lavfi -i "
                          "\"nullsrc=s=64x48:r=25:d=2,format=gray,geq=lum='16+4*N'\" "
                          "-f lavfi -i \"sine=frequency=440:duration=2\" -c:v libx264 -preset ultrafast "
                          "-g 10 -pix_fmt yuv420p -c:a aac -shortest \"" +
                          clip.string() + "\" 2>/dev/null";
        if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(clip))
            GTEST_SKIP() << "ffmpeg cannot make a clip";
        object = SceneObject::Create("Video");
        player = object->AddComponent<Media::VideoPlayer>();
        target = std::make_unique<UI::Texture2D>(Render::Image::Filled(64, 48, {0, 0, 0, 0}));
        player->SetTargetTexture(target.get());
    }
    // The frame index the picture in the target shows, from its brightness.
    int ShownFrame() const {
        // Every pixel of a frame has the same brightness, so the middle one stands for the whole.
        // A value of 64 gives (64 - 16) / 4 = 12, and adding 0.5 rounds to the nearest frame.
        float luma = target->Pixels().At(32, 24).R;
        return static_cast<int>((luma - 16) / 4 + 0.5f);
    }

    std::filesystem::path clip;
    SceneObject* object = nullptr;
    Media::VideoPlayer* player = nullptr;
    // The player is given a plain pointer to this texture, so the fixture has to keep it alive
    // until TearDown is over.
    std::unique_ptr<UI::Texture2D> target;
};

TEST_F(VideoTest, PreparesCountsFramesAndSeeksToTheExactFrame) {
    player->SetClip("Videos/Steps");
    ASSERT_TRUE(player->Prepare());
    EXPECT_EQ(player->FrameCount(), 50);
    EXPECT_NEAR(player->FrameRate(), 25, 0.01);
    // The order jumps both forward and back, so a seek cannot pass by just decoding onward.
    for (long frame : {12L, 1L, 37L, 9L}) {
        player->SetFrame(frame);
        // A seek need not be finished when SetFrame returns, so the picture is compared only after
        // the wait.
        player->WaitUntilReady();
        EXPECT_EQ(player->Frame(), frame);
        // The frame number must be exact, but the brightness may be one step off because the
        // encoding is lossy.
        EXPECT_NEAR(ShownFrame(), frame, 1) << "seek to " << frame;
    }
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoTest, PlaysForwardAndPauses) {
    player->SetClip("Videos/Steps");
    ASSERT_TRUE(player->Prepare());
    player->WaitUntilReady();
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // Playback may pass over a frame between two checks, so the test waits for at least 5, not
    // exactly 5.
    ASSERT_TRUE(StepUntil([&] { return player->Frame() >= 5; }));
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    // Let outstanding work settle first, so that the frame noted here is the one that stays.
    player->WaitUntilReady();
    long at = player->Frame();
    // Ten steps make a sixth of a second, about four frames of a 25 fps clip, so a video still
    // running would have moved on.
    for (int i = 0; i < 10; ++i)
        Runtime::Get().StepFrame(1.0f / 60);
    EXPECT_EQ(player->Frame(), at) << "paused video stays on its frame";
    EXPECT_NEAR(ShownFrame(), at, 1);

    player->SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(player->Speed(), 1.5f);
}

TEST_F(VideoTest, AClipThatCannotBeOpenedReadsAsNone) {
    std::ofstream(root / "Resources" / "Videos" / "Broken.mp4") << "not a video";
    LogCapture log;
    // One file exists but is no video and the other does not exist. Both must end in the same
    // state: no clip, no frames and a warning with the name.
    for (const char* name : {"Videos/Broken", "Videos/Absent"}) {
        player->SetClip(name);
        EXPECT_FALSE(player->Prepare()) << name;
        EXPECT_EQ(player->FrameCount(), 0) << name;
        EXPECT_FALSE(player->HasClip()) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << "the log says which clip and why";
        // Without a clip, Play has no effect and is not remembered as playing.
        player->Play();
        EXPECT_FALSE(player->IsPlaying());
    }
}

} // namespace
