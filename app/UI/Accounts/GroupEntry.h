#pragma once
// One entry of the group list: a group the user belongs to (opens its editing screen) or a
// pending application of the user (shows the group's name once known, can be withdrawn).
#include "FactorySystem/IPooledObjectProperties.h"
#include "Systems/Web/EntityKeyWrapper.h"
#include "Systems/Web/GroupDataSet.h"
#include "Utils/PooledObject.h"

#include <Orvana/UI/Graphics.h>
#include <Orvana/UI/Selectables.h>
#include <PlayFab/PlayFabErrorCode.h>

#include <string>

namespace Orvana::UI::Accounts {

class GroupListView;

class GroupEntry;

struct GroupEntryProperties : FactorySystem::IPooledObjectProperties {
    bool IsApplication = false;
    Systems::Web::GroupDataSet GroupData;
    Systems::Web::EntityKeyWrapper GroupID;
    Ref<GroupListView> Reference;
};

class GroupEntry : public ::Utils::PooledObject<GroupEntryProperties> {
public:
    using GroupEntryProperties = Accounts::GroupEntryProperties;

    Ref<Text> Name;
    Ref<Button> MainButton;
    Ref<SceneObject> OpenImage, RemoveImage;

    void OnClick();
    void OnRemove();
    void OnGetGroupName(std::string groupName);
    void OnRemoveApplicationError(PlayFab::PlayFabErrorCode error);

    const std::shared_ptr<GroupEntryProperties>& Record() const { return Properties(); }

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    // The group id subscribed to for its name; empty when not subscribed.
    std::string _nameKey;
};

void RegisterGroupEntryType();

} // namespace Orvana::UI::Accounts
