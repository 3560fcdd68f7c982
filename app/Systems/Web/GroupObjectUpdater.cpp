#include "Systems/Web/GroupObjectUpdater.h"

#include "Utils/ThreadSync.h"

#include <Orvana/Core/Log.h>

#include <chrono>
#include <thread>

namespace Orvana::Systems::Web {

GroupObjectUpdater::GroupObjectUpdater(
    std::vector<std::pair<EntityKeyWrapper, std::string>> modifications, std::function<void()> onFinish,
    std::function<void(const std::vector<PlayFab::PlayFabErrorCode>&)> errorCallback, Writer writer)
    : Modifications(std::move(modifications)), OnFinish(std::move(onFinish)),
      ErrorCallback(std::move(errorCallback)), _writer(std::move(writer)) {}

void GroupObjectUpdater::Execute(std::stop_token stop) {
    _count.store(static_cast<int>(Modifications.size()));
    _errors.clear();
    auto self = shared_from_this();
    for (const auto& [group, document] : Modifications) {
        Utils::ThreadSync::SyncMethod([self, group = group, document = document] {
            self->_writer(group, document, [self](std::optional<PlayFab::PlayFabErrorCode> error) {
                if (error) self->_errors.push_back(*error);
                self->_count.fetch_sub(1);
            });
        });
    }
    while (_count.load() > 0) {
        if (stop.stop_requested()) return;
        if (!Utils::ThreadSync::IsInitialized()) {
            Orvana::Log::Error("Publishing stopped: the main-thread dispatcher is not running");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (_errors.empty()) {
        Orvana::Log::Info("Completed updates");
        if (OnFinish) Utils::ThreadSync::SyncMethod([onFinish = OnFinish] { onFinish(); });
        return;
    }
    Orvana::Log::Error("Completed with errors");
    for (auto code : _errors)
        Orvana::Log::Info(std::string(PlayFab::PlayFabErrorCodeName(code)));
    if (ErrorCallback)
        Utils::ThreadSync::SyncMethod([callback = ErrorCallback, errors = _errors] { callback(errors); });
}

} // namespace Orvana::Systems::Web
