#pragma once
// Reading authored files (JSON with comments) into scenes, templates and assets.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace Orvana {

class Scene;
class SceneObject;
class Asset;

// A detached deep copy, internal references remapped; null and `error` set on failure.
std::unique_ptr<SceneObject> CopyTree(const SceneObject* original, std::string& error);
// Null and `error` set if the file is missing or not valid JSON.
std::shared_ptr<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, std::string& error);
// Builds the roots of a scene file into `scene` (not yet live). On failure the scene is left empty.
bool BuildScene(const nlohmann::json& data, Scene& scene, const std::string& fileLabel, std::string& error);
std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& data, const std::string& fileLabel,
                                           std::string& error);
std::unique_ptr<Asset> BuildAsset(const nlohmann::json& data, const std::string& name,
                                  const std::string& fileLabel, std::string& error);

} // namespace Orvana
