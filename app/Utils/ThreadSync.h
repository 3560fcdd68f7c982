#pragma once
// The main-thread dispatcher. Workers queue work with SyncMethod from any thread; the dispatcher
// component runs the queue on the main thread once per frame, after the frame's other per-frame
// work (the runtime's after-late-update phase). Its component also runs routines for code that
// owns no component of its own.
#include <Orvana/Core/Component.h>

#include <functional>

namespace Utils {

class ThreadSync final : public Orvana::Component {
public:
    ~ThreadSync() override;

    // Start-up hook: creates the "ThreadSync" object and its component.
    static void Initialize();
    // Queues `method` for the main thread. Refused (and logged) while the dispatcher is not
    // initialised: before Initialize and after the component is destroyed.
    static void SyncMethod(std::function<void()> method);
    // The live dispatcher component, or null.
    static ThreadSync* Instance();
    static bool IsInitialized();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Synchronize();
    static void ConditionalInit();
    static void Shutdown();

    int _frameHook = 0;
    bool _registered = false;
};

void RegisterThreadSyncType();

} // namespace Utils
