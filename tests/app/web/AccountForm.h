#pragma once
// The sign-in form and the sign-out button built in a scene. Kept apart from the server support:
// the account headers' UI namespace cannot share a file with the TLS library's UI type.
#include <string>

namespace Orvana {
class Scene;
namespace UI {
class Text;
class LocalizedText;
class Button;
namespace Accounts {
class LoginRegisterMenu;
class SignOutButton;
} // namespace Accounts
} // namespace UI
} // namespace Orvana

namespace OrvanaWebTest {

struct AccountForm {
    Orvana::UI::Accounts::LoginRegisterMenu* form = nullptr;
    Orvana::UI::Accounts::SignOutButton* button = nullptr;
    Orvana::UI::Text* errorText = nullptr;
    Orvana::UI::LocalizedText* errorTerm = nullptr;
    Orvana::UI::Button* submit = nullptr;

    // The register tab unless `loginTab`; "remember me" off.
    static AccountForm Build(Orvana::Scene& scene, bool loginTab);
    void SetTabs(bool loginTab, bool remember);
    // Fills both tabs' fields and presses the form's button (a press is ignored while it is busy).
    void Submit(const std::string& email, const std::string& password);
    void SignOut();
    bool ErrorShown() const;
    bool SubmitBusy() const;
    std::string ErrorTerm() const;
};

} // namespace OrvanaWebTest
