#pragma once
// Outgoing mail on a thread of its own, so that whether a mail is sent never shows in how long a
// request takes. Delivers by SMTP (libcurl) or, without an SMTP host, into an outbox folder as one
// .eml file per message.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Orvana::Server {

struct MailSettings {
    std::string SmtpHost;
    int SmtpPort = 587;
    std::string Security = "starttls";
    std::string User;
    std::string Password;
    std::string From;
    std::string OutboxDir;
};

struct MailMessage {
    std::string To;
    std::string Subject;
    std::string Body; // plain text, UTF-8
};

class Mailer {
public:
    Mailer(MailSettings settings, std::function<void(const std::string&)> log);
    ~Mailer();
    // Checks that mail can go somewhere; empty when fine, otherwise the reason.
    std::string Validate() const;
    void Send(MailMessage message);
    // Runs `job` on the mail thread, in order with the messages. Used for work whose duration must
    // not show in a request's answer time.
    void Post(std::function<void()> job);
    // Delivers what is queued, then stops the thread.
    void Close();

    // The RFC 5322 text of a message (exposed for tests).
    static std::string Format(const MailSettings& settings, const MailMessage& message);

private:
    void Loop();
    void Deliver(const MailMessage& message);

    MailSettings _settings;
    std::function<void(const std::string&)> _log;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _closing = false;
    std::thread _thread;
};

} // namespace Orvana::Server
