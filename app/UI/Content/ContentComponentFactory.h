#pragma once
// The content factory: one view template per content kind, loaded as "ContentComponentFactory".
#include "Data/Content/ContentComponent.h"
#include "FactorySystem/SingletonFactory.h"

namespace Orvana::UI::Content {

class ContentComponentFactory final
    : public FactorySystem::SingletonFactory<Orvana::Data::Content::EContentComponent,
                                             ContentComponentFactory> {};

void RegisterContentComponentFactoryType();

} // namespace Orvana::UI::Content
