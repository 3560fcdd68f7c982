#include "Systems/Web/PlayFabWebSystem.h"

#include "Systems/Web/BackendSettings.h"
#include "Systems/Web/GroupObjectUpdater.h"
#include "Utils/ThreadSync.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/Runtime.h>
#include <PlayFab/PlayFabClient.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>

#include <Orvana/Core/Serialization.h>

namespace Orvana::Systems::Web {

using namespace PlayFab;
namespace CM = PlayFab::ClientModels;
namespace GM = PlayFab::GroupsModels;
namespace DM = PlayFab::DataModels;
using Orvana::Log::Error;
using Orvana::Log::Info;

namespace {

// The code's member name, or the backend's own name for a code this client does not list.
std::string CodeName(const PlayFabError& error) {
    auto name = PlayFabErrorCodeName(error.Error);
    return name.empty() ? error.ErrorName : std::string(name);
}

std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The member list of a listing: the members of the first role "members", none without one.
std::optional<std::vector<GM::EntityWithLineage>> MemberRoleOf(const GM::ListGroupMembersResponse& answer) {
    for (const auto& role : answer.Members)
        if (role.RoleId == PlayFabWebSystem::EntityKeyType::MEMBER_ROLE) return role.Members;
    return std::nullopt;
}

// Waits on a worker thread for `pending` to reach 0; false when the wait was given up.
bool WaitForAnswers(const std::atomic<int>& pending, const std::stop_token& stop) {
    while (pending.load() > 0) {
        if (stop.stop_requested()) return false;
        if (!Utils::ThreadSync::IsInitialized()) {
            Error("Listing stopped: the main-thread dispatcher is not running");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace

PlayFabWebSystem::PlayFabWebSystem()
    : _onGetMemberName(std::make_unique<EventSet<std::string, CM::PlayerProfileModel>>()),
      _onGetGroupName(std::make_unique<EventSet<std::string, std::string>>()),
      _random(std::random_device{}()), _alive(std::make_shared<Alive>()),
      _client(std::make_unique<PlayFabClient>()) {}

PlayFabWebSystem::~PlayFabWebSystem() {
    // Queued main-thread work sees the system gone; workers stop waiting and are joined.
    _alive.reset();
    for (auto& w : _workers)
        w.thread.request_stop();
    _workers.clear();
    if (_initialized) Orvana::Runtime::Get().RemoveFrameHook(_frameHook);
    _client->Shutdown();
}

void PlayFabWebSystem::Initialize() {
    // Handlers added before start-up are dropped.
    _onGetMemberName = std::make_unique<EventSet<std::string, CM::PlayerProfileModel>>();
    _onGetGroupName = std::make_unique<EventSet<std::string, std::string>>();
    if (_initialized) return;
    _initialized = true;
    const BackendSettings settings = BackendSettings::Resolve({TITLE_ID, Endpoint, CaBundlePath});
    std::string problem;
    _client->SetSettings(settings.ToClientSettings(problem));
    if (!problem.empty()) Error("The backend is not available: " + problem);
    _frameHook = Orvana::Runtime::Get().AddFrameHook(Orvana::FramePhase::Input, [this] { Pump(); });
}

void PlayFabWebSystem::Pump() {
    _client->Update();
    // After the failed answers' own handlers have run, so that screens see their error first.
    if (_sessionRejected) {
        _sessionRejected = false;
        if (IsLoggedIn()) {
            Orvana::Log::Warning("The backend no longer accepts this session: signing out");
            SignOut(SESSION_EXPIRED_TERM);
        }
    }
}

void PlayFabWebSystem::NoteRejectedSession(const PlayFabError& error) {
    using PlayFab::PlayFabErrorCode;
    switch (error.Error) {
    case PlayFabErrorCode::NotAuthenticated:
    case PlayFabErrorCode::InvalidSessionTicket:
    case PlayFabErrorCode::EntityTokenMissing:
    case PlayFabErrorCode::EntityTokenInvalid:
    case PlayFabErrorCode::EntityTokenExpired:
    case PlayFabErrorCode::EntityTokenRevoked:
        // The guard would otherwise keep refusing sign-in while every call fails.
        if (IsLoggedIn()) _sessionRejected = true;
        break;
    default:
        break;
    }
}

void PlayFabWebSystem::SignOut(const std::string& reason) {
    if (!IsLoggedIn()) return;
    Info("Signing out");
    _client->ForgetAllCredentials();
    _userEntity = EntityKeyWrapper();
    _user.reset();
    _userProfile.reset();
    _groups.reset();
    _groupNames.reset();
    _groupModifications.reset();
    _outgoingApplications.reset();
    _incomingApplications.reset();
    UserIDName.clear();
    _onSignOut.Invoke(reason);
}

bool PlayFabWebSystem::IsLoggedIn() const {
    return _client->IsClientLoggedIn();
}

void PlayFabWebSystem::LoginTest() {
    LoginUser(TestLogin, TestPass);
}

std::string PlayFabWebSystem::WithSuffix(const std::string& name) {
    std::uniform_int_distribution<int> digit(0, 9);
    char suffix[8];
    const int a = digit(_random), b = digit(_random), c = digit(_random), d = digit(_random);
    std::snprintf(suffix, sizeof suffix, "%d%d%d%d", a, b, c, d);
    return name + " (" + suffix + ")";
}

PlayFab::EntityKey PlayFabWebSystem::PlayerKey(const EntityKeyWrapper& user) {
    return {user.IDText(), EntityKeyType::TITLE_PLAYER_ACCOUNT};
}

void PlayFabWebSystem::StartWorker(std::function<void(std::stop_token)> work) {
    std::erase_if(_workers, [](const Worker& w) { return w.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    _workers.push_back({done, std::jthread([work = std::move(work), done](std::stop_token stop) {
                            work(stop);
                            done->store(true);
                        })});
}

// ---------------------------------------------------------------------------------------------
// Accounts

void PlayFabWebSystem::LoginUser(const std::string& email, const std::string& password) {
    if (IsLoggedIn()) return;
    Info("Logging-in user: " + email);
    CM::GetPlayerCombinedInfoRequestParams info;
    info.GetUserAccountInfo = true;
    info.GetPlayerProfile = true;
    _client->LoginWithEmailAddress(
        {.Email = email,
         .Password = password,
         .TitleId = _client->GetSettings().TitleId,
         .InfoRequestParameters = info},
        [this, email](const CM::LoginResult& result) {
            Info("User logged-in: " + email);
            _user.reset();
            _userProfile.reset();
            if (result.InfoResultPayload) {
                _user = result.InfoResultPayload->AccountInfo;
                _userProfile = result.InfoResultPayload->PlayerProfile;
            }
            // A brand-new player may come without a profile; the screens need one.
            if (!_userProfile) _userProfile.emplace();
            _userProfile->ContactEmailAddresses = {CM::ContactEmailInfoModel{.EmailAddress = email}};
            _userEntity = result.EntityToken && result.EntityToken->Entity
                              ? EntityKeyWrapper(*result.EntityToken->Entity)
                              : EntityKeyWrapper();
            GetGroups(true);
            _onLoginSuccess.Invoke(email);
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onLoginError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::RegisterUser(const std::string& email, const std::string& displayName,
                                    const std::string& password) {
    if (IsLoggedIn() || CodePoints(password) < 6) return;
    Info("Registering user: " + email);
    _client->RegisterPlayFabUser(
        {.TitleId = _client->GetSettings().TitleId,
         .Email = email,
         .Password = password,
         .DisplayName = displayName,
         .RequireBothUsernameAndEmail = false},
        [this, email, displayName](const CM::RegisterPlayFabUserResult& result) {
            Info("User registered: " + email);
            _userEntity = result.EntityToken && result.EntityToken->Entity
                              ? EntityKeyWrapper(*result.EntityToken->Entity)
                              : EntityKeyWrapper();
            auto finish = [this, email, displayName] {
                _userProfile = CM::PlayerProfileModel{};
                _userProfile->DisplayName = displayName;
                _userProfile->ContactEmailAddresses = {CM::ContactEmailInfoModel{.EmailAddress = email}};
                _onLoginSuccess.Invoke(email);
            };
            CM::GetPlayerCombinedInfoRequest info;
            info.InfoRequestParameters.GetUserAccountInfo = true;
            info.InfoRequestParameters.GetPlayerProfile = true;
            _client->GetPlayerCombinedInfo(
                info,
                [this, finish](const CM::GetPlayerCombinedInfoResult& combined) {
                    if (combined.InfoResultPayload && combined.InfoResultPayload->AccountInfo)
                        _user = combined.InfoResultPayload->AccountInfo;
                    else
                        _user.emplace();
                    finish();
                },
                [this, finish](const PlayFabError& error) {
                    Error(error.ErrorMessage);
                    NoteRejectedSession(error);
                    _user.emplace();
                    finish();
                });
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onLoginError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::ResetPassword(const std::string& email) {
    if (IsLoggedIn()) return;
    Info("Resetting password: " + email);
    _client->SendAccountRecoveryEmail(
        {.Email = email, .TitleId = _client->GetSettings().TitleId},
        [this, email](const CM::SendAccountRecoveryEmailResult&) {
            Info("Password reset: " + email);
            _onResetPasswordSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onResetPasswordError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::RenameUser(const std::string& newName) {
    if (!IsLoggedIn()) return;
    _client->UpdateUserTitleDisplayName(
        {.DisplayName = newName},
        [this, newName](const CM::UpdateUserTitleDisplayNameResult&) {
            if (!_userProfile) _userProfile.emplace();
            _userProfile->DisplayName = newName;
            Info("User Renamed");
            _onUserRename.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
        });
}

// ---------------------------------------------------------------------------------------------
// Groups

void PlayFabWebSystem::GetGroups(bool chain) {
    if (!IsLoggedIn()) return;
    Info("Getting groups");
    if (!_groups) _groups.emplace();
    _client->ListMembership(
        {},
        [this, chain](const GM::ListMembershipResponse& answer) {
            if (!_groupNames) _groupNames.emplace();
            if (!_groupModifications) _groupModifications.emplace();
            GroupMap previous = _groups ? std::move(*_groups) : GroupMap();
            _groups.emplace();
            for (const auto& listed : answer.Groups) {
                const EntityKeyWrapper id(listed.Group);
                const GroupDataSet* known = previous.get(id);
                GroupDataSet record = known ? *known : GroupDataSet{};
                record.GroupID = id;
                record.IsLocalAdmin =
                    std::any_of(listed.Roles.begin(), listed.Roles.end(),
                                [](const GM::GroupRole& r) { return r.RoleId == EntityKeyType::ADMIN_ROLE; });
                record.GroupName = listed.GroupName;
                _groupNames->set(listed.GroupName, id);
                _groups->set(id, std::move(record));
            }
            if (chain) {
                std::vector<EntityKeyWrapper> ids;
                for (const auto& [id, record] : *_groups)
                    ids.push_back(id);
                for (const auto& id : ids)
                    GetModuleModifications(id, nullptr, nullptr);
            }
            _onGetGroups.Invoke();
            Info("Completed getting groups");
        },
        [this](const PlayFabError& error) { NoteRejectedSession(error); });
}

void PlayFabWebSystem::CreateGroup(const std::string& name) {
    if (!IsLoggedIn()) return;
    const std::string fullName = WithSuffix(name);
    Info("Creating group: " + fullName);
    _client->CreateGroup(
        {.GroupName = fullName},
        [this, fullName](const GM::CreateGroupResponse& answer) {
            Info("Created group: " + answer.GroupName + "\n" + " ID:" + answer.Group.Id);
            const EntityKeyWrapper id(answer.Group);
            if (!_groups) _groups.emplace();
            if (!_groupNames) _groupNames.emplace();
            if (!_groupModifications) _groupModifications.emplace();
            _groups->set(id, GroupDataSet{.GroupID = id,
                                          .GroupName = fullName,
                                          .IsLocalAdmin = true,
                                          .Members = std::nullopt,
                                          .GroupData = DEFAULT_MODULE_DATA});
            _groupNames->set(fullName, id);
            (*_groupModifications)[id] = DEFAULT_MODULE_DATA;
            _onCreateGroup.Invoke(id);
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onCreateGroupError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::DeleteGroup(const EntityKeyWrapper& group) {
    if (!IsLoggedIn()) return;
    Info("Deleting group: " + group.IDText());
    _client->DeleteGroup(
        {.Group = group},
        [this, group](const GM::EmptyResponse&) {
            Info("Deleted group: " + group.IDText());
            // The group may have left the caches while the answer was on its way.
            if (_groups) {
                if (const GroupDataSet* record = _groups->get(group)) {
                    if (_groupNames) _groupNames->erase(record->GroupName);
                    _groups->erase(group);
                }
            }
            if (_groupModifications) _groupModifications->erase(group);
            _onDeleteGroup.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onDeleteGroupError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::RenameGroup(const EntityKeyWrapper& group, const std::string& newName) {
    if (!IsLoggedIn()) return;
    const std::string fullName = WithSuffix(newName);
    Info("Renaming Group to: " + fullName);
    _client->UpdateGroup(
        {.Group = group, .GroupName = fullName},
        [this, group, fullName](const GM::UpdateGroupResponse&) {
            GroupDataSet* record = _groups ? _groups->get(group) : nullptr;
            const std::string oldName = record ? record->GroupName : std::string();
            if (!_groupNames) _groupNames.emplace();
            if (record) _groupNames->erase(oldName);
            _groupNames->set(fullName, group);
            if (record) record->GroupName = fullName;
            Info("Competed renaming group to: " + fullName);
            _onRenameGroup.Invoke(oldName, fullName);
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onRenameGroupError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::GetGroupName(const std::string& id) {
    Info("Getting group name " + id);
    if (!_groupNames) _groupNames.emplace();
    for (const auto& [name, group] : *_groupNames) {
        if (group.ID && *group.ID == id) {
            _onGetGroupName->Raise(id, name);
            break;
        }
    }
    GM::GetGroupRequest request;
    request.Group = EntityKeyWrapper(id);
    _client->GetGroup(
        request,
        [this, id](const GM::GetGroupResponse& answer) {
            if (!_groupNames) _groupNames.emplace();
            _groupNames->set(answer.GroupName, EntityKeyWrapper(id));
            Info("Completed getting group name " + id);
            _onGetGroupName->Raise(id, answer.GroupName);
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
        });
}

void PlayFabWebSystem::GetMemberName(const std::string& id) {
    Info("Getting member name " + id);
    if (auto it = UserIDName.find(id); it != UserIDName.end()) {
        _onGetMemberName->Raise(id, it->second);
        return;
    }
    _client->GetPlayerProfile(
        {.PlayFabId = id},
        [this, id](const CM::GetPlayerProfileResult& answer) {
            CM::PlayerProfileModel profile = answer.PlayerProfile.value_or(CM::PlayerProfileModel{});
            UserIDName[id] = profile;
            Info("Completed getting member name " + id);
            _onGetMemberName->Raise(id, profile);
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
        });
}

void PlayFabWebSystem::SetMembersFromListing(const EntityKeyWrapper& group,
                                             const GM::ListGroupMembersResponse& answer) {
    if (!_groups) _groups.emplace();
    // A group unknown here gets a record in which only the members are filled.
    (*_groups)[group].Members = MemberRoleOf(answer);
}

void PlayFabWebSystem::StoreApplications(const EntityKeyWrapper& group,
                                         const GM::ListGroupApplicationsResponse& answer) {
    if (!_incomingApplications) _incomingApplications.emplace();
    (*_incomingApplications)[group] = answer.Applications;
}

void PlayFabWebSystem::GetGroupMembers(const EntityKeyWrapper& group) {
    if (!IsLoggedIn()) return;
    Info("Getting group " + group.IDText() + " members");
    _client->ListGroupMembers(
        {.Group = group},
        [this, group](const GM::ListGroupMembersResponse& answer) {
            SetMembersFromListing(group, answer);
            _onGetMembers.Invoke(group);
            Info("Completed group " + group.IDText() + " members listing");
        },
        [this](const PlayFabError& error) { NoteRejectedSession(error); });
}

void PlayFabWebSystem::GetGroupMembersChained(const EntityKeyWrapper& group) {
    if (!IsLoggedIn()) return;
    Info("Getting group " + group.IDText() + " members chained");
    std::weak_ptr<Alive> alive = _alive;
    StartWorker([this, alive, group](std::stop_token stop) {
        try {
            auto pending = std::make_shared<std::atomic<int>>(2);
            Utils::ThreadSync::SyncMethod([this, alive, group, pending] {
                if (alive.expired()) return;
                auto failed = [this, pending](const PlayFabError& error) {
                    pending->fetch_sub(1);
                    NoteRejectedSession(error);
                };
                _client->ListGroupMembers(
                    {.Group = group},
                    [this, group, pending](const GM::ListGroupMembersResponse& answer) {
                        pending->fetch_sub(1);
                        SetMembersFromListing(group, answer);
                    },
                    failed);
                _client->ListGroupApplications(
                    {.Group = group},
                    [this, group, pending](const GM::ListGroupApplicationsResponse& answer) {
                        pending->fetch_sub(1);
                        StoreApplications(group, answer);
                    },
                    failed);
            });
            if (!WaitForAnswers(*pending, stop)) return;
            Utils::ThreadSync::SyncMethod([this, alive, group] {
                if (!alive.expired()) _onGetMembers.Invoke(group);
            });
            Info("Completed group " + group.IDText() + " members chain listing");
        } catch (const std::exception& e) {
            Orvana::Log::Exception("Exception", e.what());
        }
    });
}

void PlayFabWebSystem::GetIncomingApplications(const EntityKeyWrapper& group) {
    if (!IsLoggedIn()) return;
    Info("Getting group " + group.IDText() + " applications");
    _client->ListGroupApplications(
        {.Group = group},
        [this, group](const GM::ListGroupApplicationsResponse& answer) {
            StoreApplications(group, answer);
            Info("Completed getting group " + group.IDText() + " applications");
        },
        [this](const PlayFabError& error) { NoteRejectedSession(error); });
}

void PlayFabWebSystem::GetOutgoingApplications() {
    if (!IsLoggedIn()) return;
    Info("Getting group opportunities");
    _client->ListMembershipOpportunities(
        {},
        [this](const GM::ListMembershipOpportunitiesResponse& answer) {
            _outgoingApplications = answer.Applications;
            Info("Completed getting group opportunities");
            _onGetOutgoingApplicationsSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
        });
}

void PlayFabWebSystem::ApplyToJoinGroup(const std::string& id) {
    if (!IsLoggedIn()) return;
    Info("Applying to join group " + id);
    _client->ApplyToGroup(
        {.Group = EntityKeyWrapper(id), .Entity = std::nullopt, .AutoAcceptOutstandingInvite = true},
        [this, id](const GM::ApplyToGroupResponse& answer) {
            if (!_outgoingApplications) _outgoingApplications.emplace();
            _outgoingApplications->push_back(
                {.Entity = answer.Entity, .Group = answer.Group, .Expires = answer.Expires});
            Info("Completed applying to join group " + id);
            _onApplyJoinSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onApplyJoinError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::AcceptGroupApplication(const EntityKeyWrapper& group, const EntityKeyWrapper& user) {
    if (!IsLoggedIn()) return;
    const std::string subject = group.IDText() + " : " + user.IDText();
    Info("Accepting group application " + subject);
    _client->AcceptGroupApplication(
        {.Group = group, .Entity = PlayerKey(user)},
        [this, group, user, subject](const GM::EmptyResponse&) {
            if (_incomingApplications) {
                if (auto it = _incomingApplications->find(group); it != _incomingApplications->end()) {
                    auto& list = it->second;
                    auto app = std::find_if(list.begin(), list.end(), [&](const GM::GroupApplication& a) {
                        return a.Entity.Key.Id == user.IDText();
                    });
                    if (app != list.end()) list.erase(app);
                }
            }
            // The record stands in for the new member until the next listing; without a record
            // or a listing (the group left the caches meanwhile) there is nothing to extend.
            if (GroupDataSet* record = _groups ? _groups->get(group) : nullptr; record && record->Members) {
                GM::EntityWithLineage member;
                member.Key = PlayerKey(user);
                member.Lineage[EntityKeyType::MASTER_PLAYER_ACCOUNT] = PlayFab::EntityKey{user.IDText(), ""};
                record->Members->push_back(std::move(member));
            }
            Info("Completed accepting group application " + subject);
            _onAcceptJoinSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onAcceptJoinError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::RemoveGroupApplication(const EntityKeyWrapper& group, const EntityKeyWrapper& user) {
    if (!IsLoggedIn()) return;
    const std::string subject = group.IDText() + " : " + user.IDText();
    Info("Removing group application " + subject);
    _client->RemoveGroupApplication(
        {.Group = group, .Entity = PlayerKey(user)},
        [this, group, user, subject](const GM::EmptyResponse&) {
            if (_outgoingApplications) {
                auto& list = *_outgoingApplications;
                auto it = std::find_if(list.begin(), list.end(), [&](const GM::GroupApplication& a) {
                    return a.Group.Id == group.IDText() && a.Entity.Key.Id == user.IDText();
                });
                if (it != list.end()) list.erase(it);
            }
            if (_incomingApplications) {
                if (auto found = _incomingApplications->find(group); found != _incomingApplications->end()) {
                    auto& list = found->second;
                    auto it = std::find_if(list.begin(), list.end(), [&](const GM::GroupApplication& a) {
                        return a.Entity.Key.Id == user.IDText();
                    });
                    if (it != list.end()) list.erase(it);
                }
            }
            Info("Completed removing group application " + subject);
            _onRemoveApplicationSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onRemoveApplicationError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::RemoveGroupMember(const EntityKeyWrapper& group, const EntityKeyWrapper& user,
                                         std::function<void()> onSuccess) {
    if (!IsLoggedIn()) return;
    const std::string subject = group.IDText() + " : " + user.IDText();
    Info("Removing group member " + subject);
    _client->RemoveMembers(
        {.Group = group, .Members = {PlayerKey(user)}},
        [this, group, user, subject, onSuccess](const GM::EmptyResponse&) {
            if (GroupDataSet* record = _groups ? _groups->get(group) : nullptr; record && record->Members) {
                auto& members = *record->Members;
                auto it = std::find_if(members.begin(), members.end(), [&](const GM::EntityWithLineage& m) {
                    return m.Key.Id == user.IDText();
                });
                if (it != members.end()) members.erase(it);
            }
            Info("Completed removing group member " + subject);
            if (onSuccess) onSuccess();
            _onRemoveMemberSuccess.Invoke();
        },
        [this](const PlayFabError& error) {
            Error(error.ErrorMessage);
            NoteRejectedSession(error);
            _onRemoveMemberError.Invoke(error.Error);
        });
}

void PlayFabWebSystem::LeaveGroup(const EntityKeyWrapper& group) {
    RemoveGroupMember(group, _userEntity, [this, group] {
        if (_groups) _groups->erase(group);
        if (_groupModifications) _groupModifications->erase(group);
    });
}

// ---------------------------------------------------------------------------------------------
// Modification documents

void PlayFabWebSystem::GetModuleModifications(const EntityKeyWrapper& group,
                                              ModificationsResultCallback resultCallback,
                                              ModificationsErrorCallback errorCallback) {
    if (!IsLoggedIn()) return;
    Info("Getting group " + group.IDText() + " modifications");
    _client->GetObjects(
        {.Entity = group, .EscapeObject = true},
        [this, group, resultCallback](const DM::GetObjectsResponse& answer) {
            std::string document = DEFAULT_MODULE_DATA;
            if (auto it = answer.Objects.find(MODULE_DATA_KEY);
                it != answer.Objects.end() && !IsBlank(it->second.EscapedDataObject))
                document = it->second.EscapedDataObject;
            // A group deleted or left while the answer was on its way keeps no copies.
            if (GroupDataSet* record = _groups ? _groups->get(group) : nullptr) {
                record->GroupData = document;
                if (!_groupModifications) _groupModifications.emplace();
                (*_groupModifications)[group] = document;
            }
            Info("Completed getting group " + group.IDText() + " modifications");
            if (resultCallback) resultCallback(answer);
            _onGetModuleModifications.Invoke();
        },
        [this, errorCallback](const PlayFabError& error) {
            Error(CodeName(error));
            NoteRejectedSession(error);
            if (errorCallback) errorCallback(error);
        });
}

void PlayFabWebSystem::SetGroupModification(const EntityKeyWrapper& group, const std::string& data) {
    if (!IsLoggedIn() || !_groupModifications) return;
    if (auto it = _groupModifications->find(group); it != _groupModifications->end()) it->second = data;
}

void PlayFabWebSystem::UpdateModuleModifications(std::function<void()> resultCallback,
                                                 PublishErrorCallback errorCallback) {
    if (!IsLoggedIn()) {
        if (resultCallback) resultCallback();
        return;
    }
    std::vector<std::pair<EntityKeyWrapper, std::string>> modifications;
    if (_groups && _groupModifications) {
        for (const auto& [group, record] : *_groups) {
            auto working = _groupModifications->find(group);
            if (working == _groupModifications->end() || working->second == record.GroupData) continue;
            Info("Updating data for " + group.IDText());
            modifications.emplace_back(group, working->second);
        }
    }
    if (modifications.empty()) {
        Orvana::Log::Warning("No modifications found");
        if (resultCallback) resultCallback();
        return;
    }
    std::weak_ptr<Alive> alive = _alive;
    auto updater = std::make_shared<GroupObjectUpdater>(
        std::move(modifications), std::move(resultCallback), std::move(errorCallback),
        [this, alive](const EntityKeyWrapper& group, const std::string& document,
                      GroupObjectUpdater::Done done) {
            if (alive.expired()) return;
            WriteModification(group, document, std::move(done));
        });
    StartWorker([updater](std::stop_token stop) { updater->Execute(stop); });
}

void PlayFabWebSystem::WriteModification(const EntityKeyWrapper& group, const std::string& document,
                                         std::function<void(std::optional<PlayFabErrorCode>)> done) {
    DM::SetObjectsRequest request;
    request.Entity = group;
    request.Objects.push_back(
        {.ObjectName = MODULE_DATA_KEY, .DataObject = std::nullopt, .EscapedDataObject = document});
    _client->SetObjects(
        request,
        [this, done](const DM::SetObjectsResponse& answer) {
            // The answer names its group and document through the request it carries back.
            const EntityKeyWrapper sentGroup(answer.Request.Entity);
            const std::string sent = answer.Request.Objects.empty()
                                         ? std::string()
                                         : answer.Request.Objects.front().EscapedDataObject.value_or("");
            GroupDataSet* record = _groups ? _groups->get(sentGroup) : nullptr;
            if (record) {
                // An edit made while this write was on its way is newer than what was sent: it
                // stays the working copy, and the group stays unpublished.
                record->GroupData = sent;
                Info("Completed update for " + record->GroupID.IDText());
            }
            done(std::nullopt);
        },
        [this, done](const PlayFabError& error) {
            NoteRejectedSession(error);
            done(error.Error);
        });
}

void RegisterPlayFabWebSystemType() {
    TypeBuilder<Web::PlayFabWebSystem>("PlayFabWebSystem")
        .Field("TITLE_ID", &Web::PlayFabWebSystem::TITLE_ID)
        .Field("Endpoint", &Web::PlayFabWebSystem::Endpoint)
        .Field("CaBundlePath", &Web::PlayFabWebSystem::CaBundlePath)
        .Field("TestLogin", &Web::PlayFabWebSystem::TestLogin)
        .Field("TestPass", &Web::PlayFabWebSystem::TestPass);
}

} // namespace Orvana::Systems::Web
