#include "Orvana/Platform/Preferences.h"

#include "Orvana/Platform/ApplicationPaths.h"
#include "Orvana/Platform/AtomicFile.h"
#include "Orvana/Platform/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace Orvana::Platform {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
bool ReadWholeFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file leaves the buffer failed without any read error.
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

// The first free name beside the file: preferences.json.corrupt, then .corrupt.1, ...
fs::path CorruptName(const fs::path& file) {
    fs::path candidate = file;
    candidate += ".corrupt";
    for (int n = 1; fs::exists(candidate); ++n) {
        candidate = file;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}
} // namespace

struct Preferences::Impl {
    mutable std::mutex mutex; // the values and flags below
    fs::path file;
    Json values = Json::object();
    bool dirty = false;
    std::uint64_t changes = 0; // counts changes, so a save knows whether it wrote the latest
    bool autoSave = true;
    // Set when writing would replace a file we could not read or move aside.
    bool saveRefused = false;
    EPreferencesLoad load = EPreferencesLoad::Missing;
    fs::path corruptCopy;

    // Saving on change happens on a writer thread of the store's own: changes within a short
    // span are written together, and the thread that made them never waits for the disk.
    std::mutex writeMutex; // one file write at a time, taken before `mutex`
    std::thread writer;
    std::condition_variable wake;
    bool scheduled = false, stopping = false;
    static constexpr auto COALESCE = std::chrono::milliseconds(150);

    void Load() {
        std::error_code error;
        if (!fs::exists(file, error)) {
            load = EPreferencesLoad::Missing;
            return;
        }
        std::string text;
        if (!fs::is_regular_file(file, error) || !ReadWholeFile(file, text)) {
            load = EPreferencesLoad::Failed;
            saveRefused = true;
            PlatformLog::Error("Preferences: cannot read '" + file.string() + "'; changes will not be saved");
            return;
        }
        Json parsed = Json::parse(text, nullptr, false, true);
        if (!parsed.is_discarded() && parsed.is_object()) {
            values = std::move(parsed);
            load = EPreferencesLoad::Loaded;
            return;
        }
        load = EPreferencesLoad::Corrupt;
        fs::path aside = CorruptName(file);
        fs::rename(file, aside, error);
        if (error) {
            saveRefused = true;
            PlatformLog::Error("Preferences: '" + file.string() +
                               "' is unreadable and cannot be moved aside (" + error.message() +
                               "); starting empty, changes will not be saved");
            return;
        }
        corruptCopy = aside;
        PlatformLog::Error("Preferences: '" + file.string() + "' is unreadable; kept as '" + aside.string() +
                           "', starting empty");
    }

    // Writes the store if it changed. Called without `mutex` held.
    bool Flush() {
        std::lock_guard write(writeMutex);
        std::string text;
        std::uint64_t version = 0;
        {
            std::lock_guard lock(mutex);
            if (!dirty) return true;
            if (saveRefused) {
                PlatformLog::Error("Preferences: not saved, '" + file.string() +
                                   "' could not be read at start");
                return false;
            }
            text = values.dump(2) + "\n";
            version = changes;
        }
        // Only this user should read what they chose (the last e-mail address is among it).
        FileWriteResult written = WriteFileAtomically(file, text, 0600);
        if (!written) {
            PlatformLog::Error("Preferences: not saved: " + written.Error);
            return false;
        }
        std::lock_guard lock(mutex);
        if (changes == version) dirty = false;
        return true;
    }

    void WriterLoop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return scheduled || stopping; });
            if (stopping) return; // the destructor writes what is left
            wake.wait_for(lock, COALESCE, [&] { return stopping; });
            scheduled = false;
            if (stopping) return;
            lock.unlock();
            Flush();
            lock.lock();
        }
    }

    // With `mutex` held.
    void Changed() {
        dirty = true;
        ++changes;
        if (!autoSave || saveRefused) return;
        scheduled = true;
        if (!writer.joinable()) writer = std::thread([this] { WriterLoop(); });
        wake.notify_one();
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (writer.joinable()) writer.join();
        if (autoSave) Flush();
    }

    const Json* Find(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &*it;
    }
};

Preferences::Preferences(fs::path file) : _impl(std::make_unique<Impl>()) {
    _impl->file = std::move(file);
    _impl->Load();
}

Preferences::~Preferences() = default;

fs::path Preferences::DefaultFile() {
    return ApplicationPaths::Current().ConfigPath / "preferences.json";
}

namespace {
std::mutex sharedMutex;
std::unique_ptr<Preferences> sharedStore;
} // namespace

Preferences& Preferences::Shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStore) sharedStore = std::make_unique<Preferences>(DefaultFile());
    return *sharedStore;
}

void Preferences::SetShared(std::unique_ptr<Preferences> store) {
    std::lock_guard lock(sharedMutex);
    sharedStore = std::move(store);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(_impl->mutex);
    const Json* value = _impl->Find(key);
    if (value == nullptr) return defaultValue;
    if (value->is_number_unsigned()) {
        auto v = value->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(v) : defaultValue;
    }
    if (value->is_number_integer()) {
        auto v = value->get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : defaultValue;
    }
    return defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    std::lock_guard lock(_impl->mutex);
    const Json* value = _impl->Find(key);
    if (value == nullptr || !value->is_number()) return defaultValue;
    return static_cast<float>(value->get<double>());
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(_impl->mutex);
    const Json* value = _impl->Find(key);
    if (value == nullptr || !value->is_string()) return defaultValue;
    return value->get<std::string>();
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_impl->mutex);
    const Json* old = _impl->Find(key);
    if (old != nullptr && old->is_number_integer() && old->get<std::int64_t>() == value) return;
    _impl->values[key] = value;
    _impl->Changed();
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        PlatformLog::Warning("Preferences: '" + key + "' not stored, the value is not a finite number");
        return;
    }
    std::lock_guard lock(_impl->mutex);
    const Json* old = _impl->Find(key);
    if (old != nullptr && old->is_number_float() && static_cast<float>(old->get<double>()) == value) return;
    // As a double, which holds every float exactly, so the value reads back unchanged.
    _impl->values[key] = static_cast<double>(value);
    _impl->Changed();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_impl->mutex);
    const Json* old = _impl->Find(key);
    if (old != nullptr && old->is_string() && old->get_ref<const std::string&>() == value) return;
    _impl->values[key] = value;
    _impl->Changed();
}

bool Preferences::HasKey(const std::string& key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->Find(key) != nullptr;
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(_impl->mutex);
    if (_impl->values.erase(key) > 0) _impl->Changed();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(_impl->mutex);
    if (_impl->values.empty()) return;
    _impl->values = Json::object();
    _impl->Changed();
}

bool Preferences::Save() {
    return _impl->Flush();
}

void Preferences::SetAutoSave(bool on) {
    std::lock_guard lock(_impl->mutex);
    _impl->autoSave = on;
}

const fs::path& Preferences::File() const {
    return _impl->file;
}
EPreferencesLoad Preferences::LoadResult() const {
    return _impl->load;
}
const fs::path& Preferences::CorruptCopy() const {
    return _impl->corruptCopy;
}

} // namespace Orvana::Platform
