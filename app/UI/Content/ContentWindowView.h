#pragma once
// The column of live views of one page, inside a scroll view. Showing a page gives the previous
// page's views back to their pools and takes a begun view for each item of the new one.
#include "FactorySystem/IPooledObject.h"

#include <Orvana/Core/Component.h>
#include <Orvana/UI/ScrollRect.h>

#include <optional>
#include <vector>

namespace Orvana::Data::Page {
class PageData;
}

namespace Orvana::UI::Content {

class ContentWindowView : public Orvana::Component {
public:
    Ref<Orvana::UI::ScrollRect> scroll;

    void ShowPage(Orvana::Data::Page::PageData* data);
    Orvana::Data::Page::PageData* CurrentPage() const { return _currentPage.Get(); }
    // The views of the page shown, in layout order.
    std::vector<FactorySystem::IPooledObject*> ActiveViews() const;

private:
    Ref<Orvana::Data::Page::PageData> _currentPage;
    std::optional<std::vector<Ref<FactorySystem::IPooledObject>>> _active;
};

void RegisterContentWindowViewType();

} // namespace Orvana::UI::Content
