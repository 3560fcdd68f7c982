#pragma once
// The web system over the PlayFab protocol. It owns its own client (so that two users can be
// signed in side by side in one process), pumps it once per frame from Initialize on, and keeps
// the signed-in user's groups, names, members, applications and modification documents.
//
// Settings: TITLE_ID and Endpoint are configured with the registry asset; the environment
// variables ORVANA_TITLE_ID and ORVANA_BACKEND_ENDPOINT, or the file "backend.json" in the
// persistent data folder, override them (see BackendSettings.h). Endpoint "embedded" runs the
// backend inside this process.
#include "Systems/Web/IWebSystem.h"

#include <Orvana/Core/Reflected.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace PlayFab {
class PlayFabClient;
}

namespace Orvana::Systems::Web {

class GroupObjectUpdater;

class PlayFabWebSystem : public Orvana::Reflected, public IWebSystem {
public:
    // Entity type names and role ids, exactly as requests carry them.
    struct EntityKeyType {
        static constexpr const char* NAMESPACE = "namespace";
        static constexpr const char* TITLE = "title";
        static constexpr const char* MASTER_PLAYER_ACCOUNT = "master_player_account";
        static constexpr const char* TITLE_PLAYER_ACCOUNT = "title_player_account";
        static constexpr const char* CHARACTER = "character";
        static constexpr const char* GROUP = "group";
        static constexpr const char* SERVICE = "service";
        static constexpr const char* ADMIN_ROLE = "admins";
        static constexpr const char* MEMBER_ROLE = "members";
    };
    using GroupDataSet = Web::GroupDataSet;

    // The document that switches no module on and hides no page.
    static constexpr const char* DEFAULT_MODULE_DATA = "{\"m\":[],\"p\":[]}";
    // The backend object of a group that holds its document.
    static constexpr const char* MODULE_DATA_KEY = "PD";

    PlayFabWebSystem();
    ~PlayFabWebSystem() override;
    PlayFabWebSystem(const PlayFabWebSystem&) = delete;
    PlayFabWebSystem& operator=(const PlayFabWebSystem&) = delete;

    // Configured values.
    std::string TITLE_ID = "ORVANA";
    // "embedded", a base URL ("https://school.example.org"), or empty for the hosted service.
    std::string Endpoint = "embedded";
    // A PEM file of certificate authorities for a self-hosted server's own certificate.
    std::string CaBundlePath;
    // A developer's test account for LoginTest; never authored with real values.
    std::string TestLogin;
    std::string TestPass;

    // A developer aid: LoginUser(TestLogin, TestPass).
    void LoginTest();

    // The client this system talks through (tests look at its pending calls).
    PlayFab::PlayFabClient& Client() { return *_client; }
    // Runs the callbacks of the answers that have arrived; the frame hook calls it.
    void Pump();

    // IWebSystem
    bool IsLoggedIn() const override;
    const EntityKeyWrapper& UserEntity() const override { return _userEntity; }
    const std::optional<PlayFab::ClientModels::UserAccountInfo>& User() const override { return _user; }
    const std::optional<PlayFab::ClientModels::PlayerProfileModel>& UserProfile() const override {
        return _userProfile;
    }
    const GroupNameMap* GroupNames() const override { return _groupNames ? &*_groupNames : nullptr; }
    const ModificationMap* GroupModifications() const override {
        return _groupModifications ? &*_groupModifications : nullptr;
    }
    const GroupMap* Groups() const override { return _groups ? &*_groups : nullptr; }
    const IncomingApplicationMap* IncomingApplications() const override {
        return _incomingApplications ? &*_incomingApplications : nullptr;
    }
    const ApplicationList* OutgoingApplications() const override {
        return _outgoingApplications ? &*_outgoingApplications : nullptr;
    }
    EventSet<std::string, PlayFab::ClientModels::PlayerProfileModel>& OnGetMemberName() override {
        return *_onGetMemberName;
    }
    EventSet<std::string, std::string>& OnGetGroupName() override { return *_onGetGroupName; }

    Orvana::Event<>& OnResetPasswordSuccess() override { return _onResetPasswordSuccess; }
    Orvana::Event<std::string>& OnLoginSuccess() override { return _onLoginSuccess; }
    Orvana::Event<>& OnUserRename() override { return _onUserRename; }
    Orvana::Event<>& OnGetGroups() override { return _onGetGroups; }
    Orvana::Event<>& OnGetModuleModifications() override { return _onGetModuleModifications; }
    Orvana::Event<EntityKeyWrapper>& OnCreateGroup() override { return _onCreateGroup; }
    Orvana::Event<>& OnDeleteGroup() override { return _onDeleteGroup; }
    Orvana::Event<std::string, std::string>& OnRenameGroup() override { return _onRenameGroup; }
    Orvana::Event<EntityKeyWrapper>& OnGetMembers() override { return _onGetMembers; }
    Orvana::Event<>& OnGetOutgoingApplicationsSuccess() override { return _onGetOutgoingApplicationsSuccess; }
    Orvana::Event<>& OnApplyJoinSuccess() override { return _onApplyJoinSuccess; }
    Orvana::Event<>& OnAcceptJoinSuccess() override { return _onAcceptJoinSuccess; }
    Orvana::Event<>& OnRemoveApplicationSuccess() override { return _onRemoveApplicationSuccess; }
    Orvana::Event<>& OnRemoveMemberSuccess() override { return _onRemoveMemberSuccess; }
    Orvana::Event<std::string>& OnSignOut() override { return _onSignOut; }
    ErrorCodeEvent& OnResetPasswordError() override { return _onResetPasswordError; }
    ErrorCodeEvent& OnLoginError() override { return _onLoginError; }
    ErrorCodeEvent& OnCreateGroupError() override { return _onCreateGroupError; }
    ErrorCodeEvent& OnApplyJoinError() override { return _onApplyJoinError; }
    ErrorCodeEvent& OnAcceptJoinError() override { return _onAcceptJoinError; }
    ErrorCodeEvent& OnRemoveApplicationError() override { return _onRemoveApplicationError; }
    ErrorCodeEvent& OnRemoveMemberError() override { return _onRemoveMemberError; }
    ErrorCodeEvent& OnDeleteGroupError() override { return _onDeleteGroupError; }
    ErrorCodeEvent& OnRenameGroupError() override { return _onRenameGroupError; }

    void Initialize() override;
    void SignOut(const std::string& reason) override;
    static constexpr const char* SESSION_EXPIRED_TERM = "Login/SessionExpired";
    void SetGroupModification(const EntityKeyWrapper& group, const std::string& data) override;
    void ResetPassword(const std::string& email) override;
    void RegisterUser(const std::string& email, const std::string& displayName,
                      const std::string& password) override;
    void LoginUser(const std::string& email, const std::string& password) override;
    void RenameUser(const std::string& newName) override;
    void CreateGroup(const std::string& name) override;
    void DeleteGroup(const EntityKeyWrapper& group) override;
    void RenameGroup(const EntityKeyWrapper& group, const std::string& newName) override;
    void GetGroups(bool chain) override;
    void GetMemberName(const std::string& id) override;
    void GetGroupName(const std::string& id) override;
    void GetGroupMembersChained(const EntityKeyWrapper& group) override;
    void GetGroupMembers(const EntityKeyWrapper& group) override;
    void GetOutgoingApplications() override;
    void GetIncomingApplications(const EntityKeyWrapper& group) override;
    void ApplyToJoinGroup(const std::string& id) override;
    void AcceptGroupApplication(const EntityKeyWrapper& group, const EntityKeyWrapper& user) override;
    void RemoveGroupApplication(const EntityKeyWrapper& group, const EntityKeyWrapper& user) override;
    void RemoveGroupMember(const EntityKeyWrapper& group, const EntityKeyWrapper& user,
                           std::function<void()> onSuccess) override;
    void LeaveGroup(const EntityKeyWrapper& group) override;
    void GetModuleModifications(const EntityKeyWrapper& group, ModificationsResultCallback resultCallback,
                                ModificationsErrorCallback errorCallback) override;
    void UpdateModuleModifications(std::function<void()> resultCallback,
                                   PublishErrorCallback errorCallback) override;

private:
    // Outlives this system in the work it queued: queued operations hold a weak reference and do
    // nothing once the system is gone.
    struct Alive {};

    std::string WithSuffix(const std::string& name);
    static PlayFab::EntityKey PlayerKey(const EntityKeyWrapper& user);
    void SetMembersFromListing(const EntityKeyWrapper& group,
                               const PlayFab::GroupsModels::ListGroupMembersResponse& answer);
    void StoreApplications(const EntityKeyWrapper& group,
                           const PlayFab::GroupsModels::ListGroupApplicationsResponse& answer);
    // Sends one document write for a publishing run; `done` gets the error code on failure.
    void WriteModification(const EntityKeyWrapper& group, const std::string& document,
                           std::function<void(std::optional<PlayFab::PlayFabErrorCode>)> done);
    // Starts a worker whose stop is requested, and which is joined, when this system goes.
    void StartWorker(std::function<void(std::stop_token)> work);

    EntityKeyWrapper _userEntity;
    std::optional<PlayFab::ClientModels::UserAccountInfo> _user;
    std::optional<PlayFab::ClientModels::PlayerProfileModel> _userProfile;
    std::optional<GroupMap> _groups;
    std::optional<GroupNameMap> _groupNames;
    std::optional<ModificationMap> _groupModifications;
    std::optional<ApplicationList> _outgoingApplications;
    std::optional<IncomingApplicationMap> _incomingApplications;
    std::unordered_map<std::string, PlayFab::ClientModels::PlayerProfileModel> UserIDName;
    std::unique_ptr<EventSet<std::string, PlayFab::ClientModels::PlayerProfileModel>> _onGetMemberName;
    std::unique_ptr<EventSet<std::string, std::string>> _onGetGroupName;

    Orvana::Event<> _onResetPasswordSuccess;
    Orvana::Event<std::string> _onLoginSuccess;
    Orvana::Event<> _onUserRename;
    Orvana::Event<> _onGetGroups;
    Orvana::Event<> _onGetModuleModifications;
    Orvana::Event<EntityKeyWrapper> _onCreateGroup;
    Orvana::Event<> _onDeleteGroup;
    Orvana::Event<std::string, std::string> _onRenameGroup;
    Orvana::Event<EntityKeyWrapper> _onGetMembers;
    Orvana::Event<> _onGetOutgoingApplicationsSuccess;
    Orvana::Event<> _onApplyJoinSuccess;
    Orvana::Event<> _onAcceptJoinSuccess;
    Orvana::Event<> _onRemoveApplicationSuccess;
    Orvana::Event<> _onRemoveMemberSuccess;
    Orvana::Event<std::string> _onSignOut;
    // Set by an answer that refused the session; the next pump signs out.
    bool _sessionRejected = false;
    void NoteRejectedSession(const PlayFab::PlayFabError& error);
    ErrorCodeEvent _onResetPasswordError;
    ErrorCodeEvent _onLoginError;
    ErrorCodeEvent _onCreateGroupError;
    ErrorCodeEvent _onApplyJoinError;
    ErrorCodeEvent _onAcceptJoinError;
    ErrorCodeEvent _onRemoveApplicationError;
    ErrorCodeEvent _onRemoveMemberError;
    ErrorCodeEvent _onDeleteGroupError;
    ErrorCodeEvent _onRenameGroupError;

    std::mt19937 _random;
    int _frameHook = 0;
    bool _initialized = false;
    std::shared_ptr<Alive> _alive;
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    std::vector<Worker> _workers;
    // Last: destroyed first, so no answer is delivered into a half-destroyed system.
    std::unique_ptr<PlayFab::PlayFabClient> _client;
};

void RegisterPlayFabWebSystemType();

} // namespace Orvana::Systems::Web
