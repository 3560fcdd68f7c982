#pragma once
// The backend run inside the application (endpoint "embedded"): one server per process, on
// 127.0.0.1 with a free port, its SQLite database and mail outbox in the persistent data folder
// ("Backend/backend.sqlite", "Backend/outbox"), its request log in "Backend/backend.log". The
// remote configuration it serves is "RemoteConfig.json" of the streaming folder, when present.
#include <string>

namespace Orvana::Systems::Web::EmbeddedBackend {

// Starts the server on first use (later calls return the same URL). Returns the base URL, or
// empty with `error` set when it could not start. Thread-safe.
std::string EnsureStarted(const std::string& titleId, std::string& error);
bool IsRunning();
// Stops the server (also done at process exit); the next EnsureStarted starts a fresh one.
void Stop();

} // namespace Orvana::Systems::Web::EmbeddedBackend
