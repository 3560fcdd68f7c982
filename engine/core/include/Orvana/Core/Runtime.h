#pragma once
// The frame loop. One frame:
//   input hooks, scene loads, Start, Update, delayed calls, routines, LateUpdate,
//   after-late-update hooks, layout hooks, render hooks, end-of-frame routines,
//   deferred destruction, end-of-frame hooks.
// A host (the window loop or the headless host) calls StepFrame with the frame's delta time.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Orvana {

class Component;
class Object;
class SceneObject;
class Scene;

enum class FramePhase { Input, AfterLateUpdate, Layout, Render, EndOfFrame };

class Runtime {
public:
    static Runtime& Get();
    // Destroys every scene and asset and forgets hooks, time and queued work (tests; end of run).
    static void Reset();

    void StepFrame(float deltaSeconds);

    // Runs once, right after the first scene has loaded.
    void AddStartupHook(std::function<void()> hook);
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    void Quit(int exitCode = 0);
    bool QuitRequested() const;
    int ExitCode() const;

    // Frames per second the host paces to; -1 means the platform's default.
    int TargetFrameRate() const;
    void SetTargetFrameRate(int fps);

    bool IsMainThread() const;

    // Seconds of the runtime's clock until the next frame has work: 0 when it has some now
    // (components to start, routines that step every frame or poll, loads, deferred
    // destruction, held or requested frames), the time to the earliest delayed call or timed
    // wait, negative when nothing is due at all. A windowed host sleeps that long unless woken.
    double SecondsUntilWork() const;

    // Internal, for the scene object and component implementation.
    struct Impl;
    Impl& impl() { return *_impl; }

private:
    Runtime();
    ~Runtime();
    std::unique_ptr<Impl> _impl;
};

namespace Time {
float DeltaTime(); // seconds of the current frame
float UnscaledDeltaTime();
double TimeAsDouble(); // seconds since the runtime started, by frame deltas
float Now();           // the same, as float
long FrameCount();
double RealtimeSinceStartup(); // wall clock
} // namespace Time

// Runs frames without a display, with a fixed delta, so tests are deterministic.
class HeadlessHost {
public:
    explicit HeadlessHost(float deltaSeconds = 1.0f / 60) : _delta(deltaSeconds) {}
    void Step(int frames = 1);
    // Steps until `done` or `maxFrames`; true if done.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);
    // Runs until quit is requested or `maxFrames` (<0: unbounded) pass; returns the exit code.
    int Run(int maxFrames);

private:
    float _delta;
};

} // namespace Orvana
