#include "Orvana/Platform/Application.h"

#include <atomic>
#include <mutex>

namespace Orvana::Platform {
namespace {
std::atomic<int> targetFrameRate{-1};
std::mutex quitMutex;
std::atomic<bool> quitRequested{false};
int exitCode = 0;
} // namespace

void Application::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int Application::TargetFrameRate() {
    return targetFrameRate;
}

void Application::Quit(int code) {
    std::lock_guard lock(quitMutex);
    if (quitRequested) return;
    exitCode = code;
    quitRequested = true;
}

bool Application::IsQuitRequested() {
    return quitRequested;
}

int Application::ExitCode() {
    std::lock_guard lock(quitMutex);
    return exitCode;
}

void Application::ResetQuitRequest() {
    std::lock_guard lock(quitMutex);
    quitRequested = false;
    exitCode = 0;
}

} // namespace Orvana::Platform
