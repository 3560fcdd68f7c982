#pragma once
// The id of every page that takes part in modification documents (default pages).
#include "Data/IDSet.h"
#include "Data/Page/PageData.h"

namespace Orvana::Data {

class PageIDSet final : public IDSet<PageIDSet, Page::PageData> {
protected:
    bool SerializeEntry(const Page::PageData& entry) const override { return entry.Serialize(); }
};

void RegisterPageIDSetType();

} // namespace Orvana::Data
