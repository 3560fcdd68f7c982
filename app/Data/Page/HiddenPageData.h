#pragma once
// A page that is never shown in play mode and has no id.
#include "Data/Page/PageData.h"

namespace Orvana::Data::Page {

class HiddenPageData final : public PageData {
public:
    bool IsEnabled() const override { return false; }
    void SetIsEnabled(bool) override {}
    bool Serialize() const override { return false; }
};

void RegisterHiddenPageDataType();

} // namespace Orvana::Data::Page
