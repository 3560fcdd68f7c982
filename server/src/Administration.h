#pragma once
// What a school's administrator runs beside the server, on the same database:
//   orvana-backend backup --db DB --to FILE
//   orvana-backend admin --db DB COMMAND ...
// Each command logs what it did (never a secret) and returns a process exit status.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Orvana::Server {

class Administration {
public:
    using Log = std::function<void(const std::string&)>;

    // `args` are the words after "backup". A consistent copy of a SQLite database while the
    // server runs; a PostgreSQL URL is answered with pg_dump guidance.
    static int Backup(const std::vector<std::string>& args, const Log& log);

    // `args` are the words after "admin"; results (a reset link, an export) go to `out`.
    static int Admin(const std::vector<std::string>& args, const std::string& dbPassword, std::ostream& out,
                     const Log& log);

    static const char* Usage();
};

} // namespace Orvana::Server
