/*
 * Offers the user's groups as options and writes the choice to the data system. Refresh, run on
 * group answers, group changes and pointer entry, builds two lists in the same order: short names
 * for display and full names in _originals. An option's index thus leads SetCurrentGroup to the
 * full name and from there to the key.
 */
#include "UI/Accounts/GroupsDropdown.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include "Systems/Data/IDataSystem.h"
#include "Systems/Web/IWebSystem.h"
#include "UI/Accounts/AccountsHelpers.h"

#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>

namespace Orvana::UI::Accounts {

void GroupsDropdown::Awake() {
    if (auto* web = Web()) web->OnGetGroups().Add(this, &GroupsDropdown::Refresh);
    if (auto* data = Data()) data->GroupChange().Add(this, &GroupsDropdown::Refresh);
    Refresh();
    SetCurrentGroup(_lastValue);
}

void GroupsDropdown::OnDestroy() {
    // Detached here and not on deactivation, because Refresh hides this object when there are no
    // groups and a later answer must be able to show it again.
    if (auto* web = Web()) web->OnGetGroups().Remove(this, &GroupsDropdown::Refresh);
    if (auto* data = Data()) data->GroupChange().Remove(this, &GroupsDropdown::Refresh);
}

void GroupsDropdown::OnPointerEnter(PointerEventData&) {
    Refresh();
}

void GroupsDropdown::Refresh() {
    if (!_dropdown) _dropdown = Ref<Dropdown>(GetComponent<Dropdown>());
    _originals.clear();
    if (_dropdown) _dropdown->ClearOptions();
    int index = _lastValue;
    auto* web = Web();
    auto* data = Data();
    std::vector<std::string> shown;
    if (web && web->IsLoggedIn() && web->Groups()) {
        int count = 0;
        for (const auto& [key, group] : *web->Groups()) {
            _originals.push_back(group.GroupName);
            shown.push_back(ShortGroupName(group.GroupName));
            // With groups A, B and C, C current and _lastValue 0, index becomes 2; if none is
            // current it stays 0.
            if (data && key == data->CurrentGroup()) index = count;
            ++count;
        }
    }
    if (shown.empty()) {
        GetSceneObject()->SetActive(false);
        if (data) data->SetCurrentGroup({});
        return;
    }
    GetSceneObject()->SetActive(true);
    if (_dropdown) {
        _dropdown->AddOptions(shown);
        // Set without notifying, so that a rebuild does not run OnValueChanged and overwrite
        // _lastValue.
        _dropdown->SetValueWithoutNotify(index);
        _dropdown->RefreshShownValue();
    }
    SetCurrentGroup(index);
}

void GroupsDropdown::SetCurrentGroup(int i) {
    // An index kept from a longer list may no longer exist; the current group then stays as it is.
    if (i < 0 || static_cast<std::size_t>(i) >= _originals.size()) return;
    auto* data = Data();
    if (!data) return;
    auto* web = Web();
    const auto* names = web ? web->GroupNames() : nullptr;
    Systems::Web::EntityKeyWrapper key;
    if (names) {
        auto it = names->find(_originals[i]);
        if (it != names->end()) key = it->second;
    }
    data->SetCurrentGroup(key);
}

void GroupsDropdown::OnValueChanged(int i) {
    _lastValue = i;
    SetCurrentGroup(i);
}

void RegisterGroupsDropdownType() {
    using T = GroupsDropdown;
    TypeBuilder<T>("GroupsDropdown")
        .Base<Component>()
        .Method("OnValueChanged", &T::OnValueChanged)
        .Method("Refresh", &T::Refresh);
}

} // namespace Orvana::UI::Accounts
