/*
 * Sends each log entry to standard error, if its level reaches the console threshold, and to the
 * registered sinks in the order they were added. The level helpers build an entry with Make and
 * hand it to Write, which reads sinks and threshold from one mutex-guarded state. LogCapture is
 * itself such a sink: it collects entries from construction to destruction and answers queries
 * about them under its own mutex.
 */
#include "Orvana/Core/Log.h"

#include "Orvana/Core/Object.h"

#include <algorithm>
#include <cstdio>

namespace Orvana {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 0;
    LogLevel consoleLevel = LogLevel::Info;
};
LogState& State() {
    static LogState* s = new LogState(); // outlives static destructors that still log
    return *s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "?";
}
// The context object is reduced to its name here, so an entry can outlive it. A null or dead
// object leaves the context empty.
LogEntry Make(LogLevel level, const std::string& message, const Object* context) {
    LogEntry e;
    e.level = level;
    e.message = message;
    if (context && context->IsAlive()) e.context = context->Name();
    return e;
}
} // namespace

namespace Log {
void Write(LogEntry entry) {
    auto& s = State();
    // Sinks are copied under the lock and called after it is released, because the mutex is not
    // recursive: a sink that logs, or adds or removes sinks, would otherwise deadlock. Such
    // changes take effect from the next Write.
    std::vector<Sink> sinks;
    LogLevel console;
    {
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
        console = s.consoleLevel;
    }
    if (entry.level >= console) {
        // Kind "IOError", message "disk full" and context "Player" at exception level print as
        // "[exception] IOError: disk full (Player)".
        std::string line = std::string("[") + LevelName(entry.level) + "] ";
        if (!entry.exceptionKind.empty()) line += entry.exceptionKind + ": ";
        line += entry.message;
        if (!entry.context.empty()) line += " (" + entry.context + ")";
        line += "\n";
        std::fputs(line.c_str(), stderr);
    }
    for (auto& sink : sinks)
        sink(entry);
}
void Info(const std::string& m, const Object* c) {
    Write(Make(LogLevel::Info, m, c));
}
void Warning(const std::string& m, const Object* c) {
    Write(Make(LogLevel::Warning, m, c));
}
void Error(const std::string& m, const Object* c) {
    Write(Make(LogLevel::Error, m, c));
}
void Exception(const std::string& kind, const std::string& m, const Object* c) {
    auto e = Make(LogLevel::Exception, m, c);
    e.exceptionKind = kind;
    Write(std::move(e));
}
int AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The first id is 1, and removing a sink does not free its id for reuse.
    s.sinks.emplace_back(++s.nextId, std::move(sink));
    return s.nextId;
}
void RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}
void SetConsoleLevel(LogLevel minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = minimum;
}
} // namespace Log

LogCapture::LogCapture() {
    // The callback holds `this`, so the capture must stay at one address until its destructor
    // removes the sink.
    _sink = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
}
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}
std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.level == level) out.push_back(e.message);
    return out;
}
bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(_mutex);
    // The match is case-sensitive, and an empty fragment matches any entry of the level.
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}
void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Orvana
