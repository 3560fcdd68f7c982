// orvana-backend: the command line around BackendServer.
#include "Administration.h"
#include "Orvana/Server/BackendServer.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <pthread.h>
#include <string>
#include <vector>

using Orvana::Server::BackendServer;

namespace {

// Printed as it stands by --help. The defaults are plain text here, so a changed fallback in main,
// such as 86400 for the token lifetime, has to be changed here too.
const char* USAGE = R"(Usage: orvana-backend [options]
       orvana-backend backup|admin ... (see orvana-backend admin --help)

Serves the backend protocol (accounts, groups, group objects, remote configuration) over HTTP or
HTTPS. Every option may also be given in the settings file as "name": value (without the dashes).

  --listen HOST:PORT          address to listen on (default 127.0.0.1:8080; port 0 = any free port)
  --db PATH | postgresql://…  SQLite file (created on first start) or PostgreSQL URL
                              (default ./orvana-backend.sqlite)
  --title-id ID               the one title this server serves (required)
  --remote-config FILE        JSON served by /RemoteConfig/Fetch
  --outbox DIR                write mail as .eml files here when no SMTP host is set
  --smtp-host HOST            send mail through this SMTP server
  --smtp-port N               default 587
  --smtp-security MODE        starttls (default), tls or none
  --smtp-user NAME            SMTP user name
  --smtp-from ADDRESS         sender, e.g. "Orvana <no-reply@school.example>"
  --public-url URL            base of the links in mails (default: the listening address)
  --tls-cert FILE             PEM certificate chain: serve HTTPS (needs --tls-key)
  --tls-key FILE              PEM private key
  --token-lifetime SECONDS    session ticket and entity token lifetime (default 86400)
  --reset-token-lifetime S    password reset link lifetime (default 3600)
  --application-lifetime S    group application lifetime (default 2592000)
  --password-memory-mib N     argon2id memory (default and minimum 19)
  --password-passes N         argon2id passes (default and minimum 2)
  --max-objects N             objects per entity (default 3)
  --max-object-bytes N        bytes per object (default 65536)
  --max-body-bytes N          bytes per request body (default 262144)
  --failed-login-limit N      failed sign-ins per e-mail per window (default 10)
  --failed-login-window S     that window in seconds (default 900)
  --client-rate-limit N       unauthenticated calls per client address per minute (default 30, 0 = off)
  --threads N                 workers for database work (default 64); connections hold none
                              while idle
  --io-threads N              threads reading and writing connections (default: one per core)
  --pg-batch-writers N        PostgreSQL: N threads commit pending writes together (default 0: one
                              transaction per write)
  --keep-alive S              idle keep-alive connections close after S seconds (default 75)
  --header-timeout S          a request's header must arrive within S seconds of its first
                              byte (default 10); slower senders are closed
  --admin-listen HOST:PORT    serve GET /healthz and GET /metrics here (to any peer that reaches
                              it) instead of to loopback peers on the main address
  --trusted-proxy CIDR        a reverse proxy (address or range) whose X-Forwarded-For names the
                              client for the per-client limits; repeatable
  --config FILE               settings file (JSON object); the only place, besides the
                              environment, for secrets
  --help, --version

Secrets are never taken from the command line:
  ORVANA_SMTP_PASSWORD or "smtp-password" in the settings file: the SMTP password
  ORVANA_DB_PASSWORD or "db-password" in the settings file (or libpq's PGPASSWORD): the
  PostgreSQL password, for a URL without one
)";

// Ends the process with status 2 for a wrong command line or settings file; a server that cannot
// start gives 1 instead. std::exit does not destroy main's local objects, so this is for the time
// before the server exists.
[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "orvana-backend: %s\n", message.c_str());
    std::exit(2);
}

// Tells whether a PostgreSQL URL carries a password, either as a password= parameter or between
// the scheme and the @. In user:pw@host the part before the @ has a colon, so the answer is yes;
// in user@host:5432 the only colon belongs to the port, so it is no. SQLite paths normally fail
// the first test.
bool HasUrlPassword(const std::string& url) {
    if (url.rfind("postgres", 0) != 0) return false;
    if (url.find("password=") != std::string::npos) return true;
    const auto scheme = url.find("://");
    // Without "://" the sum wraps round to 2, which is a valid start, and the next line returns
    // false whatever was found.
    const auto at = url.find('@', scheme + 3);
    if (scheme == std::string::npos || at == std::string::npos) return false;
    return url.substr(scheme + 3, at - scheme - 3).find(':') != std::string::npos;
}

// Reads a whole number from the settings, or gives the fallback if the key is missing. The
// fallback is not checked against min. A key that is present must hold a usable number, or the
// process ends.
long Number(const std::map<std::string, std::string>& s, const std::string& key, long fallback,
            long min = 0) {
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "10s" leaves end at the "s" and is
    // refused. An empty text leaves end at the terminator and needs its own test.
    if (it->second.empty() || *end != '\0' || v < min)
        Die("--" + key + " needs a whole number of at least " + std::to_string(min));
    return v;
}

// Splits HOST:PORT at the last colon, because an IPv6 host has colons of its own. The host may be
// empty, the port may not.
void HostPort(const std::string& text, const std::string& option, std::string& host, int& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) Die("--" + option + " needs HOST:PORT");
    host = text.substr(0, colon);
    // The brackets around an IPv6 host only keep it apart from the port, so they are removed.
    if (host.size() > 1 && host.front() == '[') host = host.substr(1, host.size() - 2);
    // Wraps the port in a map of one entry to reuse the checks in Number. The key is always there,
    // so the fallback is never taken, and port 0 passes.
    std::map<std::string, std::string> p{{"port", text.substr(colon + 1)}};
    const long n = Number(p, "port", 8080);
    if (n > 65535) Die("--" + option + " port out of range");
    port = static_cast<int>(n);
}

} // namespace

int main(int argc, char** argv) {
    // The two subcommands are recognised only as the first argument and have arguments of their
    // own, so they branch off before the option parsing below, which would refuse them.
    if (argc > 1 && (std::string(argv[1]) == "backup" || std::string(argv[1]) == "admin")) {
        const std::vector<std::string> args(argv + 2, argv + argc);
        auto log = [](const std::string& line) {
            std::fprintf(stderr, "orvana-backend: %s\n", line.c_str());
        };
        // Looked for among all arguments before anything is done, so adding --help to a complete
        // command only prints the help.
        for (const auto& a : args)
            if (a == "--help") {
                std::fputs(Orvana::Server::Administration::Usage(), stdout);
                return 0;
            }
        if (std::string(argv[1]) == "backup") return Orvana::Server::Administration::Backup(args, log);
        // The password comes from the environment, and an unset variable becomes an empty string,
        // since a std::string must not be built from a null pointer.
        const char* password = std::getenv("ORVANA_DB_PASSWORD");
        return Orvana::Server::Administration::Admin(args, password ? password : "", std::cout, log);
    }
    // Names accepted both on the command line and in the settings file. A new option needs an
    // entry here, a line in USAGE and a place below where it is copied into the server's options.
    // The two passwords are left out on purpose and handled separately.
    static const std::map<std::string, bool> known = {
        {"listen", true},
        {"db", true},
        {"title-id", true},
        {"remote-config", true},
        {"outbox", true},
        {"smtp-host", true},
        {"smtp-port", true},
        {"smtp-security", true},
        {"smtp-user", true},
        {"smtp-from", true},
        {"public-url", true},
        {"tls-cert", true},
        {"tls-key", true},
        {"token-lifetime", true},
        {"reset-token-lifetime", true},
        {"application-lifetime", true},
        {"password-memory-mib", true},
        {"password-passes", true},
        {"max-objects", true},
        {"max-object-bytes", true},
        {"max-body-bytes", true},
        {"failed-login-limit", true},
        {"failed-login-window", true},
        {"client-rate-limit", true},
        {"threads", true},
        {"io-threads", true},
        {"pg-batch-writers", true},
        {"keep-alive", true},
        {"header-timeout", true},
        {"trusted-proxy", true},
        {"admin-listen", true},
        {"config", true},
    };
    std::map<std::string, std::string> settings;
    // Kept apart from settings because the option may be repeated and the map holds one value per
    // name.
    std::vector<std::string> trustedProxies;
    // Accepts --threads=8 as well as --threads 8. When an option other than --trusted-proxy is
    // repeated, the last value counts.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("orvana-backend %.*s\n", static_cast<int>(BackendServer::Version().size()),
                        BackendServer::Version().data());
            return 0;
        }
        if (arg.rfind("--", 0) != 0) Die("unexpected argument " + arg + " (see --help)");
        std::string name = arg.substr(2), value;
        // Tested on the unsplit argument, so both ways of giving a value are caught. The message
        // stops at the = sign and does not print the secret again.
        if (name.rfind("smtp-password", 0) == 0 || name.rfind("db-password", 0) == 0)
            Die("--" + name.substr(0, name.find('=')) +
                " is not accepted: secrets would show in the process list. Put it in the settings file or "
                "the "
                "environment (see --help)");
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else {
            // Checked before the value is taken, so a misspelt option at the end of the line is
            // reported as unknown and not as lacking a value.
            if (!known.count(name)) Die("unknown option --" + name + " (see --help)");
            if (i + 1 >= argc) Die("--" + name + " needs a value");
            // The next argument is taken whatever it looks like, even if it starts with dashes,
            // and the loop then skips it.
            value = argv[++i];
        }
        // Catches unknown names given with an = sign; the other form has been checked above.
        if (!known.count(name)) Die("unknown option --" + name + " (see --help)");
        if (name == "trusted-proxy")
            trustedProxies.push_back(value);
        else
            settings[name] = value;
    }
    // Done before the settings file is merged in, so it concerns only a URL from the command line,
    // which other users could see in the process list.
    if (settings.count("db") && HasUrlPassword(settings["db"]))
        Die("the --db URL holds a password; put it in the settings file (\"db-password\") or "
            "ORVANA_DB_PASSWORD");

    std::string smtpPassword, dbPassword;
    if (auto it = settings.find("config"); it != settings.end()) {
        std::ifstream in(it->second);
        if (!in) Die("cannot read the settings file " + it->second);
        // The last two arguments turn exceptions off and allow comments in the file. Malformed
        // JSON then gives a discarded value, which is not an object and is refused by the next
        // line.
        nlohmann::json file = nlohmann::json::parse(in, nullptr, false, true);
        if (!file.is_object()) Die("the settings file " + it->second + " is not a JSON object");
        struct stat st {};
        // This only warns, and the start goes on. It looks at the read bit for others, not at the
        // one for the group, and only when the file really holds one of the two secrets.
        if (stat(it->second.c_str(), &st) == 0 && (st.st_mode & S_IROTH) &&
            (file.contains("smtp-password") || file.contains("db-password")))
            std::fprintf(stderr, "orvana-backend: warning: %s holds secrets and can be read by every user\n",
                         it->second.c_str());
        for (auto& [key, value] : file.items()) {
            // Numbers become text, 8 turning into "8", so values from the file pass the same
            // checks as those from the command line. A true becomes "true", which Number refuses.
            const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
            // The secrets are picked out first because they are not in known and would be refused
            // as unknown. A "config" entry is refused too, so one settings file cannot name
            // another.
            if (key == "smtp-password")
                smtpPassword = text;
            else if (key == "db-password")
                dbPassword = text;
            else if (!known.count(key) || key == "config")
                Die("unknown setting \"" + key + "\" in " + it->second);
            else if (key == "trusted-proxy") {
                // The key occurs at most once in the parsed object, so whatever is in the list by
                // now came from the command line. The file's list is then ignored as a whole and
                // not appended.
                if (!trustedProxies.empty()) continue; // the command line wins
                if (value.is_array()) {
                    for (const auto& v : value)
                        trustedProxies.push_back(v.is_string() ? v.get<std::string>() : v.dump());
                } else {
                    trustedProxies.push_back(text);
                }
            } else
                settings.emplace(key, text); // the command line wins
        }
    }
    // The environment only fills a password the settings file did not give, so the file wins. This
    // is the reverse of the command line, which wins over the file.
    if (const char* env = std::getenv("ORVANA_SMTP_PASSWORD"); env && smtpPassword.empty())
        smtpPassword = env;
    if (const char* env = std::getenv("ORVANA_DB_PASSWORD"); env && dbPassword.empty()) dbPassword = env;

    BackendServer::Options o;
    // From here on the settings are complete and are only turned into options. Each wrong value
    // ends the process before a thread or a socket of the server exists.
    HostPort(settings.count("listen") ? settings["listen"] : "127.0.0.1:8080", "listen", o.ListenHost,
             o.Port);
    if (settings.count("admin-listen"))
        HostPort(settings["admin-listen"], "admin-listen", o.AdminListenHost, o.AdminPort);
    o.Database = settings.count("db") ? settings["db"] : "orvana-backend.sqlite";
    o.DatabasePassword = dbPassword;
    if (!settings.count("title-id")) Die("--title-id is required (see --help)");
    o.TitleId = settings["title-id"];
    // Indexing the map inserts an empty string for a missing name, so empty stands for "not given"
    // in these fields. It also means that a name indexed like this must not be passed to Number or
    // tested with count afterwards: it would look as if it had been given.
    o.RemoteConfigFile = settings["remote-config"];
    o.OutboxDir = settings["outbox"];
    o.Mail.Host = settings["smtp-host"];
    o.Mail.Port = static_cast<int>(Number(settings, "smtp-port", 587, 1));
    // Assigned only when given, so the default set in Options stays. The check below covers that
    // default as well, which therefore has to be one of the three words.
    if (settings.count("smtp-security")) o.Mail.Security = settings["smtp-security"];
    if (o.Mail.Security != "starttls" && o.Mail.Security != "tls" && o.Mail.Security != "none")
        Die("--smtp-security must be starttls, tls or none");
    o.Mail.User = settings["smtp-user"];
    o.Mail.Password = smtpPassword;
    if (settings.count("smtp-from")) o.Mail.From = settings["smtp-from"];
    o.PublicUrl = settings["public-url"];
    o.TlsCertFile = settings["tls-cert"];
    o.TlsKeyFile = settings["tls-key"];
    o.TokenLifetime = std::chrono::seconds(Number(settings, "token-lifetime", 86400, 1));
    o.ResetTokenLifetime = std::chrono::seconds(Number(settings, "reset-token-lifetime", 3600, 1));
    // 30 days, 2592000 seconds, as USAGE says.
    o.ApplicationLifetime = std::chrono::seconds(Number(settings, "application-lifetime", 30L * 86400, 1));
    // The setting is in MiB and the option in bytes: 19 becomes 19922944. The multiplication is
    // done in size_t after the cast.
    o.PasswordHashMemoryBytes =
        static_cast<std::size_t>(Number(settings, "password-memory-mib", 19, 19)) * 1024u * 1024u;
    // The minimum equals the default here and for the memory above, so the settings can make
    // password hashing more costly but never cheaper.
    o.PasswordHashPasses = static_cast<unsigned>(Number(settings, "password-passes", 2, 2));
    o.Limit.MaxObjectsPerEntity = static_cast<int>(Number(settings, "max-objects", 3, 1));
    o.Limit.MaxObjectBytes = static_cast<std::size_t>(Number(settings, "max-object-bytes", 65536, 1));
    // At least 1024 bytes, while the other size and count limits may go down to 1.
    o.Limit.MaxBodyBytes = static_cast<std::size_t>(Number(settings, "max-body-bytes", 262144, 1024));
    o.Limit.FailedLoginsPerWindow = static_cast<int>(Number(settings, "failed-login-limit", 10, 1));
    o.Limit.FailedLoginWindow = std::chrono::seconds(Number(settings, "failed-login-window", 900, 1));
    // The minimum is 0 here because 0 is a meaningful value: it turns the limit off.
    o.Limit.UnauthenticatedRequestsPerMinute = static_cast<int>(Number(settings, "client-rate-limit", 30, 0));
    // An option not given is passed on as 0, so the default number of workers named in USAGE is
    // not set here.
    o.Threads = static_cast<int>(Number(settings, "threads", 0, 0));
    o.IoThreads = static_cast<int>(Number(settings, "io-threads", 0, 0));
    o.PgBatchWriters = static_cast<int>(Number(settings, "pg-batch-writers", 0, 0));
    o.KeepAliveSeconds = static_cast<int>(Number(settings, "keep-alive", 75, 1));
    o.HeaderTimeoutSeconds = static_cast<int>(Number(settings, "header-timeout", 10, 1));
    o.TrustedProxies = trustedProxies;

    // Signals are taken by sigwait below; every thread started from here on inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    // sigwait needs the signals blocked; otherwise their default action would end the process at
    // once. One that arrives while the server is starting stays pending and is taken by the first
    // sigwait below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    BackendServer server(o);
    // The result tests as false on failure and carries the reason. Status 1 tells a failed start
    // from a wrong setting, which exits with 2.
    auto started = server.Start();
    if (!started) {
        std::fprintf(stderr, "orvana-backend: cannot start: %s\n", started.Error.c_str());
        return 1;
    }
    int signal = 0;
    // The main thread has no other work after the start and sleeps here. SIGHUP goes round the
    // loop again, and either of the other two signals leaves it.
    for (;;) {
        sigwait(&stopSignals, &signal);
        if (signal != SIGHUP) break;
        // A renewed certificate takes effect without dropping a connection.
        if (o.TlsCertFile.empty()) {
            std::fprintf(stderr, "orvana-backend: SIGHUP received; no certificate to reload\n");
        } else if (const std::string problem = server.ReloadCertificates(); problem.empty()) {
            std::fprintf(stderr, "orvana-backend: SIGHUP received, certificate reloaded\n");
        } else {
            std::fprintf(stderr, "orvana-backend: SIGHUP received, certificate not reloaded: %s\n",
                         problem.c_str());
        }
    }
    std::fprintf(stderr, "orvana-backend: %s received, finishing requests in flight\n",
                 signal == SIGTERM ? "SIGTERM" : "SIGINT");
    // The signals are still blocked, so a second SIGTERM or SIGINT stays pending and does not cut
    // this short. A service manager that loses patience has to use SIGKILL.
    server.Stop();
    return 0;
}
