#pragma once
// The base of the views of content items, begun with a record of type T.
#include "Data/Content/ContentComponent.h"
#include "Utils/PooledObject.h"

namespace Orvana::UI::Content {

template <class T> class ContentView : public Utils::PooledObject<T> {
    static_assert(std::is_base_of_v<Orvana::Data::Content::ContentComponent::ContentProperties, T>);
};

} // namespace Orvana::UI::Content
