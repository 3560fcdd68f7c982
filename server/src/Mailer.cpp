/*
 * Turns messages into mail text and delivers them one at a time on a single thread fed by a locked
 * queue. Send wraps a message in a job for Post; Loop takes the jobs in order, and Deliver formats
 * the text, then writes it to the outbox folder or hands it to libcurl. An error in a job is
 * thrown, caught in Loop and logged, so it does not reach the caller of Send. Close raises the
 * closing flag and joins the thread once the queue has run empty.
 */
#include "Mailer.h"

#include "Crypto.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace Orvana::Server {

namespace {

std::string AddressOnly(const std::string& from) {
    const auto open = from.find('<');
    const auto close = from.find('>', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos)
        return from.substr(open + 1, close - open - 1);
    return from;
}

// Splits at the last '@', since a quoted local part may hold one too. The fallback gives Format's
// Message-ID a right-hand side even for a sender without a domain.
std::string DomainOf(const std::string& address) {
    const auto at = address.rfind('@');
    return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

std::string RfcDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // UTC, which is what makes the fixed "+0000" below true; local time here would need a computed
    // offset.
    gmtime_r(&now, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a, %d %b %Y %H:%M:%S +0000", &tm);
    return buffer;
}

// Header values come from our own settings and validated addresses; a line break would let a
// value start a header of its own, so none survives.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

bool IsAscii(const std::string& s) {
    // The bytes must be unsigned: where plain char is signed, a byte of 0x80 or more would be
    // negative and pass the test.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

} // namespace

Mailer::Mailer(MailSettings settings, std::function<void(const std::string&)> log)
    : _settings(std::move(settings)), _log(std::move(log)) {
    // Started in the body, once the settings, queue and mutex that Loop uses are all constructed.
    _thread = std::thread([this] { Loop(); });
}

Mailer::~Mailer() {
    Close();
}

// Has a side effect: without an SMTP host it creates the outbox folder, which Deliver later writes
// to without creating it.
std::string Mailer::Validate() const {
    if (!_settings.SmtpHost.empty()) return {};
    if (_settings.OutboxDir.empty()) return {}; // mail is then dropped with a log line
    std::error_code ec;
    std::filesystem::create_directories(_settings.OutboxDir, ec);
    if (ec) return "cannot create the outbox folder " + _settings.OutboxDir + ": " + ec.message();
    return {};
}

void Mailer::Send(MailMessage message) {
    Post([this, m = std::move(message)] { Deliver(m); });
}

void Mailer::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        // A job of the mail thread may queue the mail it made while closing: Close drains it.
        if (_closing && std::this_thread::get_id() != _thread.get_id()) return;
        _queue.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    _wake.notify_one();
}

// Can be called again, as the destructor does after an explicit Close: the thread is then no
// longer joinable. It must not run inside a job, because a thread cannot join itself.
void Mailer::Close() {
    {
        std::lock_guard lock(_mutex);
        _closing = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void Mailer::Loop() {
    for (;;) {
        std::function<void()> next;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return _closing || !_queue.empty(); });
            // The wait ends with an empty queue only when closing, so this is the exit after
            // everything queued has run, including jobs that other jobs added.
            if (_queue.empty()) return;
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        try {
            // Runs without the lock, so a job can call Post or Send itself and other threads can
            // queue mail during a slow delivery.
            next();
        } catch (const std::exception& e) {
            _log(std::string("mail: failed: ") + e.what());
        }
    }
}

std::string Mailer::Format(const MailSettings& settings, const MailMessage& message) {
    const std::string from = settings.From.empty() ? "no-reply@localhost" : settings.From;
    std::string subject = OneLine(message.Subject);
    if (!IsAscii(subject)) {
        // RFC 2047 encoded word so that non-ASCII subjects survive every mail system.
        static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string enc;
        // Base64 by bit buffer: bits + 6 is the number of bits not yet written, so -6 means none.
        // The bytes C3 A9 ("é") give 'w' and '6', leave four bits that are filled with zeros to
        // make 'k', and one '=' completes "w6k=".
        unsigned val = 0;
        int bits = -6;
        for (unsigned char c : subject) {
            val = (val << 8) + c;
            bits += 8;
            while (bits >= 0) {
                enc.push_back(b64[(val >> bits) & 0x3F]);
                bits -= 6;
            }
        }
        if (bits > -6) enc.push_back(b64[((val << 8) >> (bits + 8)) & 0x3F]);
        while (enc.size() % 4)
            enc.push_back('=');
        subject = "=?UTF-8?B?" + enc + "?=";
    }
    std::string text;
    text += "Date: " + RfcDate() + "\r\n";
    text += "From: " + OneLine(from) + "\r\n";
    text += "To: " + OneLine(message.To) + "\r\n";
    text += "Subject: " + subject + "\r\n";
    text += "Message-ID: <" + Crypto::RandomHex(24) + "@" + DomainOf(AddressOnly(from)) + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=utf-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    // Body lines end in CRLF, and a line holding only "." is doubled for SMTP's sake by libcurl.
    for (std::size_t i = 0; i < message.Body.size(); ++i) {
        const char c = message.Body[i];
        // Only a bare '\n' gains a '\r': "a\nb\r\n" becomes "a\r\nb\r\n", so a body that already
        // uses CRLF is not doubled.
        if (c == '\n' && (i == 0 || message.Body[i - 1] != '\r'))
            text += "\r\n";
        else
            text.push_back(c);
    }
    // An empty body adds nothing here, as the text then ends with the blank line after the
    // headers.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    return text;
}

void Mailer::Deliver(const MailMessage& message) {
    const std::string text = Format(_settings, message);
    if (_settings.SmtpHost.empty()) {
        if (_settings.OutboxDir.empty()) {
            _log("mail: no SMTP host and no outbox folder; a message was dropped");
            return;
        }
        namespace fs = std::filesystem;
        const auto stamp = std::to_string(std::time(nullptr));
        // The random part keeps apart messages written within the same second.
        const std::string name = stamp + "-" + Crypto::RandomHex(12);
        const fs::path tmp = fs::path(_settings.OutboxDir) / (name + ".tmp");
        const fs::path eml = fs::path(_settings.OutboxDir) / (name + ".eml");
        {
            std::ofstream out(tmp, std::ios::binary);
            out << text;
            // Flushed before the check so that a write error still in the buffer shows up now,
            // before the file gets its final name.
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + tmp.string());
        }
        // Readers of the folder see whole messages only.
        fs::rename(tmp, eml);
        _log("mail: written to the outbox");
        return;
    }

    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("libcurl could not start");
    // Frees the recipient list and the handle on every way out, including the throws below. The
    // list has to outlive the transfer because libcurl does not copy it.
    struct Cleanup {
        CURL* c;
        curl_slist* rcpt = nullptr;
        ~Cleanup() {
            curl_slist_free_all(rcpt);
            curl_easy_cleanup(c);
        }
    } cleanup{curl};

    const bool implicitTls = _settings.Security == "tls";
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + _settings.SmtpHost + ":" +
                            std::to_string(_settings.SmtpPort);
    struct Reader {
        const std::string* text;
        std::size_t offset = 0;
        static std::size_t Read(char* buffer, std::size_t size, std::size_t count, void* self) {
            auto* r = static_cast<Reader*>(self);
            // Hands out the text in pieces no larger than libcurl's buffer. At the end n is 0,
            // which libcurl takes as the end of the message.
            const std::size_t n = std::min(size * count, r->text->size() - r->offset);
            std::memcpy(buffer, r->text->data() + r->offset, n);
            r->offset += n;
            return n;
        }
    } reader{&text};

    cleanup.rcpt = curl_slist_append(nullptr, ("<" + message.To + ">").c_str());
    const std::string from = "<" + AddressOnly(_settings.From) + ">";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, cleanup.rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Reader::Read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    // Makes libcurl send a message, with its data from Reader::Read, instead of only issuing a
    // command about the recipient.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // One thread delivers everything, so this also limits how long a stuck server holds up the
    // next job or Close.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // CURLUSESSL_ALL makes the transfer fail if the connection cannot be upgraded to TLS, rather
    // than go on in clear text.
    if (_settings.Security == "starttls")
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!_settings.User.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, _settings.User.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, _settings.Password.c_str());
    }
    const CURLcode rc = curl_easy_perform(curl);
    // Only libcurl's error text: it never contains the credentials.
    if (rc != CURLE_OK) throw std::runtime_error(std::string("SMTP: ") + curl_easy_strerror(rc));
    _log("mail: sent by SMTP");
}

} // namespace Orvana::Server
