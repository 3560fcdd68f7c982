#pragma once
// The account-recovery page: plain HTML, no scripts, every inserted value escaped.

#include <string>

namespace Orvana::Server::ResetPageHtml {

std::string Escape(const std::string& text);
// The form that sets a new password; `error` is shown above it when not empty.
std::string Form(const std::string& token, const std::string& error);
std::string Done();
// For a link that was used already, has expired or never existed.
std::string LinkNotValid();

} // namespace Orvana::Server::ResetPageHtml
