#pragma once
// Storage seen by the request handlers: a database that runs a function inside one transaction.
// Statements are written once, with `?` placeholders, in the SQL that SQLite and PostgreSQL share;
// each implementation binds the values as parameters (never by splicing text) and reuses prepared
// statements. A transaction either commits as a whole or leaves nothing behind.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Orvana::Server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class SqlRow {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> columns) : _columns(std::move(columns)) {}
    bool IsNull(std::size_t i) const { return !_columns.at(i).has_value(); }
    const std::string& Text(std::size_t i) const;
    std::int64_t Int(std::size_t i) const;
    std::optional<std::string> OptText(std::size_t i) const { return _columns.at(i); }

private:
    std::vector<std::optional<std::string>> _columns;
};

using SqlRows = std::vector<SqlRow>;

// A failure of the database itself (not of the caller's input): the request gets a 503.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A uniqueness rule of the schema refused the write.
class UniqueViolation : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

class ITransaction {
public:
    virtual ~ITransaction() = default;
    virtual SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Statements that return no rows; the number of rows changed.
    virtual std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;

    std::optional<SqlRow> QueryOne(const std::string& sql, const std::vector<SqlValue>& params = {}) {
        auto rows = Query(sql, params);
        if (rows.empty()) return std::nullopt;
        return std::move(rows.front());
    }
};

enum class TxKind { Read, Write };

class IDatabase {
public:
    virtual ~IDatabase() = default;
    // Runs `work` in a transaction and commits when it returns normally; an exception rolls back
    // and propagates. Conflicts between concurrent writers are retried here, so `work` may run
    // more than once and must not have effects outside the transaction.
    virtual void Run(TxKind kind, const std::function<void(ITransaction&)>& work) = 0;
    // "sqlite" or "postgresql".
    virtual const char* Dialect() const = 0;
    // Prometheus lines about the storage, for /metrics.
    virtual void AppendMetrics(std::string& /*out*/) const {}
};

struct DatabaseConfig {
    std::string Location; // file path or postgresql:// URL
    std::string Password; // used when the URL has none
    int Connections = 8;
    int BatchWriters =
        0; // PostgreSQL: threads that commit pending writes together; 0: one transaction per write
};

// Opens, creates and migrates the schema. Throws DatabaseError with a readable reason.
std::unique_ptr<IDatabase> OpenDatabase(const DatabaseConfig& config);
std::unique_ptr<IDatabase> OpenSqlite(const std::string& path, int connections);
std::unique_ptr<IDatabase> OpenPostgres(const std::string& url, const std::string& password, int connections,
                                        int batchWriters = 0);

// The schema as a list of migrations; version N is the N-th entry (1-based).
const std::vector<std::string>& SchemaMigrations(const std::string& dialect);

} // namespace Orvana::Server
