#pragma once
// Runs the one-time set-up of every component of each loaded scene, hidden objects included:
// every component whose registered type offers a "FixedAwake" method gets it called.
#include <Orvana/Core/SceneManager.h>

namespace Orvana {
class Scene;
}

namespace Utils::AwakeFixer {

// Start-up hook: subscribes to scene loads and runs the pass for the active scene.
void FixInitializeScene();
// The pass for one scene; `mode` is not used.
void OnSceneLoaded(Orvana::Scene* scene, Orvana::LoadSceneMode mode);

} // namespace Utils::AwakeFixer
