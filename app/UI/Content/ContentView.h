#pragma once
// The base of the views of content items, begun with a record of type T.
#include "Data/Content/ContentComponent.h"
#include "UI/EditMode/EditModeSwitch.h"
#include "Utils/PooledObject.h"

namespace Orvana::UI::Content {

template <class T> class ContentView : public Utils::PooledObject<T> {
    static_assert(std::is_base_of_v<Orvana::Data::Content::ContentComponent::ContentProperties, T>);

public:
    const std::shared_ptr<T>& Record() const { return this->Properties(); }

    // The text size per unit of an item's size: smaller in the teacher's preview.
    static float BaseTextSize() { return EditMode::EditModeSwitch::IsEditMode ? 14.0f : 20.0f; }
};

} // namespace Orvana::UI::Content
