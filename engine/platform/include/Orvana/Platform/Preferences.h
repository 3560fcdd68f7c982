#pragma once
// A persistent key-value store of integers, floats and strings, kept as a JSON object in
// ConfigPath/preferences.json. Writes are atomic: a failed save leaves the previous file whole.
//
// A file that cannot be read as such an object is reported, moved aside (to
// "preferences.json.corrupt", then ".corrupt.1", ...) so nothing is lost, and the store starts
// empty. Entries of other JSON types are kept and written back untouched.
#include <filesystem>
#include <memory>
#include <string>

namespace Orvana::Platform {

enum class EPreferencesLoad {
    Missing, // no file yet: an empty store
    Loaded,
    Corrupt, // unreadable: moved aside, an empty store
    Failed,  // the file exists but could not be opened; the store is empty and saving is refused
             // so that the file is not replaced
};

class Preferences {
public:
    // Loads the file at once (a missing file is an empty store).
    explicit Preferences(std::filesystem::path file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static std::filesystem::path DefaultFile(); // ApplicationPaths::Current().ConfigPath / "preferences.json"

    // The store the application shares. Opened at DefaultFile() on first use unless a store was
    // installed with SetShared (tests install one over a temporary file).
    static Preferences& Shared();
    static void SetShared(std::unique_ptr<Preferences> store);

    // A key holding another type reads as the default. Floats also read integers.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // Not-a-number and infinities are not stored (JSON cannot hold them); the key is left as it was.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the store now if it changed since the last save. False (and reported) when writing
    // failed; the values stay in memory and the next Save tries again.
    bool Save();
    // When on (the default), changes are saved by a writer thread of the store's own, changes
    // close together in one write, so the thread that makes them never waits for the disk; the
    // store writes what is left when it is destroyed (the shared one at exit).
    void SetAutoSave(bool on);

    const std::filesystem::path& File() const;
    EPreferencesLoad LoadResult() const;
    // Where a corrupt file was moved; empty otherwise.
    const std::filesystem::path& CorruptCopy() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Orvana::Platform
