#pragma once
// One page: a title term, the template of its entry in the page list, and its content items top
// to bottom. Whether a page is shown, and whether it has an id in modification documents,
// depends on its kind.
#include "Data/Content/ContentComponent.h"

#include <Orvana/Core/Asset.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvana::Data::Page {

class PageData : public Orvana::Asset {
public:
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Whether the page takes part in modification documents (has an id).
    virtual bool Serialize() const = 0;

    std::string Title;
    Ref<FactorySystem::IPooledObject> EntryTemplate;
    std::vector<std::unique_ptr<Content::ContentComponent>> Layout;
};

void RegisterPageDataType();

} // namespace Orvana::Data::Page
