#include "Orvana/Platform/FramePacer.h"
#include "Orvana/Platform/Application.h"

#include <gtest/gtest.h>

using namespace Orvana::Platform;
using namespace std::chrono_literals;

namespace {

// A clock that only moves when the frame "works" or the pacer sleeps.
struct FakeTime {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> sleeps;

    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](FramePacer::Clock::duration d) {
                              sleeps.push_back(d);
                              now += d;
                          });
    }
};

double Ms(FramePacer::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, PlatformDefaultRateDependsOnTheDisplay) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    EXPECT_EQ(pacer.EffectiveFrameRate(-1), 60); // no window
    EXPECT_EQ(pacer.EffectiveFrameRate(30), 30);
    pacer.SetDisplayRefreshRate(144);
    EXPECT_EQ(pacer.EffectiveFrameRate(-1), 144); // a window without vsync
    pacer.SetPresentWaitsForDisplay(true);
    EXPECT_EQ(pacer.EffectiveFrameRate(-1), 0);  // presenting already waits
    EXPECT_EQ(pacer.EffectiveFrameRate(30), 30); // a cap still holds below the refresh rate
}

TEST(FramePacer, SleepsOffTheRestOfEachFrame) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    EXPECT_EQ(pacer.Pace(50), 0.0);
    for (int frame = 0; frame < 3; ++frame) {
        time.now += 5ms; // the frame's work
        EXPECT_NEAR(pacer.Pace(50), 0.020, 1e-6);
    }
    ASSERT_EQ(time.sleeps.size(), 3u);
    for (auto sleep : time.sleeps)
        EXPECT_NEAR(Ms(sleep), 15.0, 1e-3);
}

TEST(FramePacer, ALongFrameIsNotFollowedByABurst) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.Pace(50);
    time.now += 100ms; // a stall of five frames
    EXPECT_NEAR(pacer.Pace(50), 0.100, 1e-6);
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 5ms;
    pacer.Pace(50);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(Ms(time.sleeps.back()), 15.0, 1e-3); // a full frame again, not zero
}

TEST(FramePacer, UnpacedWhenPresentationWaitsAndFollowsTheApplicationTarget) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.SetPresentWaitsForDisplay(true);
    Application::SetTargetFrameRate(-1);
    pacer.Pace();
    time.now += 2ms;
    pacer.Pace();
    EXPECT_TRUE(time.sleeps.empty());

    Application::SetTargetFrameRate(25);
    EXPECT_EQ(Application::TargetFrameRate(), 25);
    time.now += 2ms;
    pacer.Pace();
    time.now += 2ms;
    pacer.Pace();
    ASSERT_FALSE(time.sleeps.empty());
    EXPECT_NEAR(Ms(time.sleeps.back()), 38.0, 1e-3);

    Application::SetTargetFrameRate(0); // not a rate: the platform's own
    EXPECT_EQ(Application::TargetFrameRate(), -1);
}

} // namespace
