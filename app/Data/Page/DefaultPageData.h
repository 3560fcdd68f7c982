#pragma once
// A page teachers can hide. Its flag is not stored with the asset: a freshly loaded page is shown.
#include "Data/Page/PageData.h"

namespace Orvana::Data::Page {

class DefaultPageData final : public PageData {
public:
    bool IsEnabled() const override { return _isEnabled; }
    void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
    bool Serialize() const override { return true; }

private:
    bool _isEnabled = true;
};

void RegisterDefaultPageDataType();

} // namespace Orvana::Data::Page
