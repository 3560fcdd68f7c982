#pragma once
// One publishing run: queues one document write per group to the main thread, waits on a worker
// thread until every answer is in (polling its counter every 10 ms), then queues the completion
// call. It never touches the web system's caches itself; the writer and its answers do, on the
// main thread.
#include "Systems/Web/EntityKeyWrapper.h"

#include <PlayFab/PlayFabErrorCode.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace Orvana::Systems::Web {

class GroupObjectUpdater : public std::enable_shared_from_this<GroupObjectUpdater> {
public:
    // Sends one write on the main thread; calls `done` once with the error code on failure or
    // nothing on success.
    using Done = std::function<void(std::optional<PlayFab::PlayFabErrorCode>)>;
    using Writer = std::function<void(const EntityKeyWrapper& group, const std::string& document, Done done)>;

    GroupObjectUpdater(std::vector<std::pair<EntityKeyWrapper, std::string>> modifications,
                       std::function<void()> onFinish,
                       std::function<void(const std::vector<PlayFab::PlayFabErrorCode>&)> errorCallback,
                       Writer writer);

    std::vector<std::pair<EntityKeyWrapper, std::string>> Modifications;
    std::function<void()> OnFinish;
    std::function<void(const std::vector<PlayFab::PlayFabErrorCode>&)> ErrorCallback;

    // The run, on its own thread. Ends early, without completion call, when `stop` is requested
    // or the main-thread dispatcher stops running (the answers could never arrive).
    void Execute(std::stop_token stop = {});

private:
    Writer _writer;
    // Writes still waiting for their answer; sequentially consistent, so the worker sees the
    // main thread's decreases and, after 0, every error appended before them.
    std::atomic<int> _count{0};
    std::vector<PlayFab::PlayFabErrorCode> _errors;
};

} // namespace Orvana::Systems::Web
