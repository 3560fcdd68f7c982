#pragma once
// The folders the application reads and writes:
//   DataPath             the shipped content (given at start-up)
//   PersistentDataPath   per-user data that survives updates ($XDG_DATA_HOME/orvana)
//   StreamingAssetsPath  files shipped to be read as plain files (DataPath/StreamingAssets)
//   ConfigPath           per-user settings, where the preferences live ($XDG_CONFIG_HOME/orvana)
// Nothing here creates folders; writers create what they need.
#include <filesystem>
#include <functional>

namespace Orvana::Platform {

struct ApplicationPaths {
    std::filesystem::path DataPath;
    std::filesystem::path PersistentDataPath;
    std::filesystem::path StreamingAssetsPath;
    std::filesystem::path ConfigPath;

    // Reads an environment variable; null when unset.
    using Environment = std::function<const char*(const char* name)>;

    // Follows the XDG base-directory rules: a relative or empty XDG_* value is ignored, and the
    // home folder comes from HOME or, failing that, the user database.
    static ApplicationPaths FromEnvironment(const std::filesystem::path& dataPath);
    static ApplicationPaths FromEnvironment(const std::filesystem::path& dataPath, const Environment& env);

    // The process-wide folders. Until Set is called they are FromEnvironment("content").
    static const ApplicationPaths& Current();
    static void Set(ApplicationPaths paths);
};

} // namespace Orvana::Platform
