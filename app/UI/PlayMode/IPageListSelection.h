#pragma once
// What play mode needs of a page list beside it: selecting the entry of the page shown.
namespace Orvana::UI::PlayMode {

class IPageListSelection {
public:
    virtual ~IPageListSelection() = default;
    // `index` is the page's position in the module's pages (-1: none).
    virtual void SelectEntry(int index) = 0;
};

} // namespace Orvana::UI::PlayMode
