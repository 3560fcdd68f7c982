#pragma once
// The runtime's log: information, warning, error and exception entries, each optionally naming
// the object it is about. Sinks receive every entry; tests capture entries with LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Orvana {

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string exceptionKind; // only for LogLevel::Exception, e.g. "ThreadStateException"
    std::string context;       // name of the object the entry is about, if any
};

namespace Log {
void Info(const std::string& message, const Object* context = nullptr);
void Warning(const std::string& message, const Object* context = nullptr);
void Error(const std::string& message, const Object* context = nullptr);
void Exception(const std::string& kind, const std::string& message, const Object* context = nullptr);
void Write(LogEntry entry);

using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
// The default sink prints to stderr; quiet mode keeps information entries off it.
void SetConsoleLevel(LogLevel minimum);
} // namespace Log

// Collects every entry written while it lives (from any thread).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    int _sink = 0;
};

} // namespace Orvana
