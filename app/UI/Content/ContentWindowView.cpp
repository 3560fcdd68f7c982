#include "UI/Content/ContentWindowView.h"

#include "Data/Page/PageData.h"
#include "Utils/LayoutUtils.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Content {

void ContentWindowView::ShowPage(Orvana::Data::Page::PageData* data) {
    if (!_active) _active.emplace();
    // Ending may run handlers; work on a copy so the list is not changed under the loop.
    auto ending = std::move(*_active);
    _active->clear();
    for (auto& view : ending)
        if (view) view->End();
    if (data) {
        for (auto& item : data->Layout) {
            if (!item) continue;
            FactorySystem::IPooledObject* view = item->GetObject();
            if (!view) continue;
            Component* behaviour = view->behaviour();
            if (!behaviour || !behaviour->IsAlive() || !behaviour->GetSceneObject()) continue;
            SceneObject* object = behaviour->GetSceneObject();
            object->SetParent(GetSceneObject());
            object->GetTransform().SetLocalScale({1, 1, 1});
            object->SetAsLastSibling();
            _active->push_back(Ref<FactorySystem::IPooledObject>::FromOwner(view, behaviour));
        }
    }
    _currentPage = data;
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
    ::Utils::RebuildCanvas(GetSceneObject(), true);
}

std::vector<FactorySystem::IPooledObject*> ContentWindowView::ActiveViews() const {
    std::vector<FactorySystem::IPooledObject*> out;
    if (_active)
        for (auto& v : *_active)
            if (v) out.push_back(v.Get());
    return out;
}

void RegisterContentWindowViewType() {
    TypeBuilder<ContentWindowView>("ContentWindowView")
        .Base<Component>()
        .Field("scroll", &ContentWindowView::scroll);
}

} // namespace Orvana::UI::Content
