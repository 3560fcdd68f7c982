#include "ResetPage.h"

namespace Orvana::Server::ResetPageHtml {

namespace {

std::string Page(const std::string& title, const std::string& content) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           Escape(title) +
           "</title><style>"
           "body{font-family:system-ui,sans-serif;background:#f4f5f7;color:#1d2330;margin:0;padding:2rem "
           "1rem}"
           "main{max-width:26rem;margin:0 auto;background:#fff;border-radius:.75rem;padding:1.5rem 1.75rem;"
           "box-shadow:0 1px 4px rgba(0,0,0,.12)}"
           "h1{font-size:1.4rem;margin-top:0}label{display:block;margin:1rem 0 .3rem}"
           "input{width:100%;box-sizing:border-box;font-size:1rem;padding:.55rem;border:1px solid #9aa3b2;"
           "border-radius:.4rem}"
           "button{margin-top:1.25rem;width:100%;font-size:1rem;padding:.65rem;border:0;border-radius:.4rem;"
           "background:#2458d6;color:#fff;cursor:pointer}"
           ".error{background:#fdecec;color:#8a1515;padding:.6rem .8rem;border-radius:.4rem}"
           "</style></head><body><main>" +
           content + "</main></body></html>\n";
}

} // namespace

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string Form(const std::string& token, const std::string& error) {
    std::string content = "<h1>Choose a new password</h1>";
    if (!error.empty()) content += "<p class=\"error\" id=\"error\" role=\"alert\">" + Escape(error) + "</p>";
    content += "<form method=\"post\" action=\"/Account/ResetPassword\">"
               "<input type=\"hidden\" name=\"token\" value=\"" +
               Escape(token) +
               "\">"
               "<label for=\"password\">New password (6 to 100 characters)</label>"
               "<input type=\"password\" id=\"password\" name=\"password\" minlength=\"6\" maxlength=\"100\" "
               "autocomplete=\"new-password\" required autofocus>"
               "<label for=\"confirm\">The same password again</label>"
               "<input type=\"password\" id=\"confirm\" name=\"confirm\" minlength=\"6\" maxlength=\"100\" "
               "autocomplete=\"new-password\" required>"
               "<button type=\"submit\" id=\"submit\">Set password</button></form>";
    return Page("Choose a new password", content);
}

std::string Done() {
    return Page("Password changed", "<h1 id=\"done\">Your password has been changed</h1>"
                                    "<p>Sign in in the app with your new password. You have been signed out "
                                    "everywhere else.</p>");
}

std::string LinkNotValid() {
    return Page("Link not valid",
                "<h1 id=\"invalid\">This link cannot be used</h1>"
                "<p class=\"error\">The link has expired or has been used already. Each link "
                "works once and for a limited time.</p>"
                "<p>Ask for a new one from the app's sign-in screen (\"Forgot password\").</p>");
}

} // namespace Orvana::Server::ResetPageHtml
