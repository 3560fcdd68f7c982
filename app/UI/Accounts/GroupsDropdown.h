#pragma once
// The group switcher: lists the user's groups and makes the chosen one the current group. The
// current group survives a refresh by key, not by position.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Dropdown.h>
#include <Orvana/UI/EventSystem.h>

#include <string>
#include <vector>

namespace Orvana::UI::Accounts {

class GroupsDropdown : public Component, public IPointerEnterHandler {
public:
    void Refresh();
    void SetCurrentGroup(int i);
    void OnValueChanged(int i);
    void OnPointerEnter(PointerEventData& eventData) override;

    // The option last chosen, shared by every switcher of the run.
    static int LastValue() { return _lastValue; }
    const std::vector<std::string>& Originals() const { return _originals; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static int _lastValue = 0;
    Ref<Dropdown> _dropdown;
    std::vector<std::string> _originals;
};

void RegisterGroupsDropdownType();

} // namespace Orvana::UI::Accounts
