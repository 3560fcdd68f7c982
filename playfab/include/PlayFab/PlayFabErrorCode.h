#pragma once
// Error codes of the backend protocol, plus the client-side codes for answers that never arrived
// or could not be read. The member names are also the codes' text (see PlayFabErrorCodeName):
// screens turn them into translation terms, so they are spelt exactly as the backend spells them,
// "UnkownError" included.

#include <optional>
#include <string_view>

namespace PlayFab {

// X(name, value). One list, so the enumeration and its names cannot drift apart.
#define PLAYFAB_ERROR_CODE_LIST(X)                                                                           \
    X(Success, 0)                                                                                            \
    /* Client-side: the request failed before a readable answer arrived. */                                  \
    X(HostnameNotFound, 1)                                                                                   \
    X(ConnectionTimeout, 2)                                                                                  \
    X(ConnectionRefused, 3)                                                                                  \
    X(SocketError, 4)                                                                                        \
    /* Backend codes. */                                                                                     \
    X(UnkownError, 500)                                                                                      \
    X(InvalidParams, 1000)                                                                                   \
    X(AccountNotFound, 1001)                                                                                 \
    X(AccountBanned, 1002)                                                                                   \
    X(InvalidUsernameOrPassword, 1003)                                                                       \
    X(InvalidTitleId, 1004)                                                                                  \
    X(InvalidEmailAddress, 1005)                                                                             \
    X(EmailAddressNotAvailable, 1006)                                                                        \
    X(InvalidUsername, 1007)                                                                                 \
    X(InvalidPassword, 1008)                                                                                 \
    X(UsernameNotAvailable, 1009)                                                                            \
    X(PlayerNotInGame, 1033)                                                                                 \
    X(UnknownError, 1039)                                                                                    \
    X(NameNotAvailable, 1058)                                                                                \
    X(InvalidRequest, 1071)                                                                                  \
    X(NotAuthenticated, 1074)                                                                                \
    X(NotAuthorized, 1089)                                                                                   \
    X(InvalidSessionTicket, 1100)                                                                            \
    X(ServiceUnavailable, 1123)                                                                              \
    X(DownstreamServiceUnavailable, 1127)                                                                    \
    X(APIRequestLimitExceeded, 1130)                                                                         \
    X(InvalidAPIEndpoint, 1131)                                                                              \
    X(ConcurrentEditError, 1133)                                                                             \
    X(InvalidEmailOrPassword, 1142)                                                                          \
    X(InvalidContentType, 1144)                                                                              \
    X(DataLengthExceeded, 1146)                                                                              \
    X(NotAuthorizedByTitle, 1191)                                                                            \
    X(InvalidPartnerResponse, 1193)                                                                          \
    X(APIClientRequestRateLimitExceeded, 1199)                                                               \
    X(OverLimit, 1214)                                                                                       \
    X(ProfaneDisplayName, 1234)                                                                              \
    X(DataUpdateRateExceeded, 1287)                                                                          \
    X(EncryptionKeyMissing, 1290)                                                                            \
    X(APIRequestsDisabledForTitle, 1295)                                                                     \
    X(ProfileDoesNotExist, 1298)                                                                             \
    X(RequestViewConstraintParamsNotAllowed, 1303)                                                           \
    X(AccountDeleted, 1322)                                                                                  \
    X(NoContactEmailAddressFound, 1325)                                                                      \
    X(EntityTokenMissing, 1334)                                                                              \
    X(EntityTokenInvalid, 1335)                                                                              \
    X(EntityTokenExpired, 1336)                                                                              \
    X(EntityTokenRevoked, 1337)                                                                              \
    X(SmtpAddonNotEnabled, 1341)                                                                             \
    X(APIConcurrentRequestLimitExceeded, 1342)                                                               \
    X(TitleDeleted, 1347)                                                                                    \
    X(EntityProfileVersionMismatch, 1352)                                                                    \
    X(FailedLoginAttemptRateLimitExceeded, 1356)                                                             \
    X(EntityBlockedByGroup, 1357)                                                                            \
    X(RoleDoesNotExist, 1358)                                                                                \
    X(EntityIsAlreadyMember, 1359)                                                                           \
    X(DuplicateRoleId, 1360)                                                                                 \
    X(GroupInvitationNotFound, 1361)                                                                         \
    X(GroupApplicationNotFound, 1362)                                                                        \
    X(OutstandingInvitationAcceptedInstead, 1363)                                                            \
    X(OutstandingApplicationAcceptedInstead, 1364)                                                           \
    X(RoleIsGroupDefaultMember, 1365)                                                                        \
    X(RoleIsGroupAdmin, 1366)                                                                                \
    X(RoleNameNotAvailable, 1367)                                                                            \
    X(GroupNameNotAvailable, 1368)                                                                           \
    X(InvalidEntityType, 1373)                                                                               \
    X(EmailRecipientBlacklisted, 1427)

enum class PlayFabErrorCode : int {
#define PLAYFAB_ERROR_CODE_MEMBER(name, value) name = value,
    PLAYFAB_ERROR_CODE_LIST(PLAYFAB_ERROR_CODE_MEMBER)
#undef PLAYFAB_ERROR_CODE_MEMBER
};

// The member name of `code` ("InvalidEmailOrPassword"); empty for a value the list does not hold
// (a newer backend code: PlayFabError::ErrorName still carries the backend's own text).
std::string_view PlayFabErrorCodeName(PlayFabErrorCode code);

// The code whose member name is `name` (exact, case-sensitive), if any.
std::optional<PlayFabErrorCode> PlayFabErrorCodeFromName(std::string_view name);

// True for the client-side codes: the backend was not reached or its answer was unreadable.
bool IsConnectionError(PlayFabErrorCode code);

} // namespace PlayFab
