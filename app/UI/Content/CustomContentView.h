#pragma once
// The view of a custom item: its template brings its own widgets; it adds no behaviour.
#include "Data/Content/CustomContent.h"
#include "UI/Content/ContentView.h"

namespace Orvana::UI::Content {

class CustomContentView : public ContentView<Orvana::Data::Content::CustomContent::EmptyProperties> {};

void RegisterCustomContentViewType();

void RegisterCustomContentViewType();

} // namespace Orvana::UI::Content
