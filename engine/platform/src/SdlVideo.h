#pragma once
// Reference-counted use of SDL subsystems: each holder starts what it needs and stops it when
// done; SDL counts the starts, so subsystems stay up while anyone holds them.
#include <SDL.h>

#include <string>

namespace Orvana::Platform::detail {

class SdlSubsystem {
public:
    explicit SdlSubsystem(Uint32 flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    Uint32 _flags;
    bool _ok = false;
    std::string _error;
};

// Video drivers that show nothing.
bool IsHeadlessDriver(const char* driver);

} // namespace Orvana::Platform::detail
