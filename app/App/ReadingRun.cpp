#include "App/ReadingRun.h"

#include "Data/Module/ModuleData.h"
#include "Systems/AppSystems.h"
#include "Systems/Data/IDataSystem.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"
#include "UI/PlayMode/PlaymodeController.h"
#include "Utils/ColorPresetSet.h"

#include <Orvana/Core/Scene.h>
#include <Orvana/Core/SceneManager.h>
#include <Orvana/Media/PictureStore.h>
#include <Orvana/Media/VideoPlayer.h>

#include <charconv>
#include <vector>

namespace Orvana::App {

namespace {
bool ParseInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

template <class T> T* FindInScene(bool includeInactive = true) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (auto& root : scene->Roots())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
} // namespace

bool ParseReadTarget(std::string_view text, ReadTarget& target, std::string& error) {
    size_t slash = text.find('/');
    std::string_view module = text.substr(0, slash);
    bool ok = ParseInt(module, target.Module);
    target.Page = 1;
    if (ok && slash != std::string_view::npos)
        ok = ParseInt(text.substr(slash + 1), target.Page) && target.Page >= 1;
    if (!ok)
        error = "--read needs MODULE_ID or MODULE_ID/PAGE (a page number from 1), not \"" +
                std::string(text) + "\"";
    return ok;
}

int OpenReading(const ReadTarget& target, std::string& error) {
    auto* systems = Systems::AppSystems::Instance();
    Systems::IDataSystem* data = systems ? systems->DataSystem.get() : nullptr;
    Data::Module::ModuleData* module = data ? data->GetModuleData(target.Module) : nullptr;
    if (!module) {
        error = "there is no module " + std::to_string(target.Module) + " (page " +
                std::to_string(target.Page) + " asked for)";
        return 2;
    }
    auto* controller = FindInScene<UI::PlaymodeController>();
    if (!controller) {
        error = "the scene has no reading screen for module " + std::to_string(target.Module);
        return 2;
    }
    data->SetCurrentModule(module);
    // The module's own colours paint the screen from the first frame (they would otherwise
    // arrive with the next five-frame colour pass).
    if (Scene* scene = SceneManager::GetActiveScene()) {
        std::vector<::Utils::ColorPresetSet*> sets;
        for (auto& root : scene->Roots())
            root->GetComponentsInChildren(sets, true);
        for (auto* set : sets)
            set->Adjust();
    }
    // Showing the screen starts play mode on the module's first page.
    auto* screen = controller->GetSceneObject()->GetComponent<::UI::Menu::Menu>();
    auto* menus = FindInScene<::UI::Menu::MenuController>();
    if (screen && menus)
        menus->SwitchTo(screen, true);
    else
        controller->GetSceneObject()->SetActive(true);
    if (!controller->IsActiveAndEnabled()) controller->GetSceneObject()->SetActive(true);
    int pages = controller->QualifyingPageCount();
    if (target.Page > pages) {
        error = "module " + std::to_string(target.Module) + " has no page " + std::to_string(target.Page) +
                " (it shows " + std::to_string(pages) + (pages == 1 ? " page)" : " pages)");
        return 2;
    }
    for (int i = 1; i < target.Page; ++i)
        controller->OnForward();
    return 0;
}

void WaitForMedia() {
    Media::PictureStore::Shared().WaitForPending();
    Media::VideoPlayer::WaitForAll();
}

} // namespace Orvana::App
