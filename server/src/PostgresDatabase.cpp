// PostgreSQL storage, for several backend instances behind one load balancer: all state lives in
// the database, write transactions run SERIALIZABLE and are retried when PostgreSQL reports a
// conflict, and every value travels as a statement parameter.
#include "Database.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Orvana::Server {

namespace {

// `?` placeholders become `$1`, `$2`, ... Statements are our own constant text, with no `?`
// inside literals.
std::string ToDollarPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int n = 0;
    for (char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out.push_back(c);
    }
    return out;
}

struct PgConnection {
    explicit PgConnection(const std::string& url) : conn(url) {}
    pqxx::connection conn;
    std::unordered_map<std::string, std::string> prepared; // our SQL -> statement name
};

class PgTransaction final : public ITransaction {
public:
    PgTransaction(PgConnection& c, pqxx::transaction_base& tx) : _c(c), _tx(tx) {}

    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        pqxx::result result = Run(sql, params);
        SqlRows rows;
        rows.reserve(result.size());
        for (const auto& r : result) {
            std::vector<std::optional<std::string>> row;
            row.reserve(r.size());
            for (const auto& field : r) {
                if (field.is_null())
                    row.emplace_back(std::nullopt);
                else
                    row.emplace_back(std::string(field.c_str(), field.size()));
            }
            rows.emplace_back(std::move(row));
        }
        return rows;
    }

    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params) override {
        return static_cast<std::int64_t>(Run(sql, params).affected_rows());
    }

private:
    pqxx::result Run(const std::string& sql, const std::vector<SqlValue>& params) {
        auto found = _c.prepared.find(sql);
        if (found == _c.prepared.end()) {
            std::string name = "s" + std::to_string(_c.prepared.size());
            _c.conn.prepare(name, ToDollarPlaceholders(sql));
            found = _c.prepared.emplace(sql, name).first;
        }
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                texts[i] = std::to_string(*n);
            else if (const auto* s = std::get_if<std::string>(&params[i]))
                texts[i] = *s;
            else
                continue; // NULL stays a null pointer
            values[i] = texts[i].c_str();
        }
        try {
            return _tx.exec_prepared(found->second, pqxx::prepare::make_dynamic_params(values));
        } catch (const pqxx::unique_violation& e) {
            throw UniqueViolation(e.what());
        }
    }

    PgConnection& _c;
    pqxx::transaction_base& _tx;
};

class PostgresDatabase final : public IDatabase {
public:
    PostgresDatabase(const std::string& url, int connections, int batchWriters) : _url(url) {
        std::vector<std::unique_ptr<PgConnection>> writers;
        try {
            auto first = std::make_unique<PgConnection>(url);
            Migrate(*first);
            _free.push_back(std::move(first));
            for (int i = 1; i < connections; ++i)
                _free.push_back(std::make_unique<PgConnection>(url));
            for (int i = 0; i < batchWriters; ++i)
                writers.push_back(std::make_unique<PgConnection>(url));
        } catch (const pqxx::failure& e) {
            throw DatabaseError(std::string("PostgreSQL: ") + e.what());
        }
        for (auto& w : writers)
            _writers.emplace_back([this, c = std::move(w)]() mutable { WriteLoop(std::move(c)); });
    }

    ~PostgresDatabase() override {
        {
            std::lock_guard lock(_queueMutex);
            _stopping = true;
        }
        _queued.notify_all();
        for (auto& t : _writers)
            t.join();
    }

    void Run(TxKind kind, const std::function<void(ITransaction&)>& work) override {
        if (kind == TxKind::Write && !_writers.empty())
            RunBatched(work);
        else
            RunAlone(kind, work);
    }

    const char* Dialect() const override { return "postgresql"; }

    void AppendMetrics(std::string& out) const override {
        if (_writers.empty()) return;
        std::lock_guard lock(_queueMutex);
        out += "# TYPE orvana_commit_batches_total counter\norvana_commit_batches_total " +
               std::to_string(_batches) +
               "\n# TYPE orvana_batched_writes_total counter\norvana_batched_writes_total " +
               std::to_string(_batchedWrites) +
               "\n# TYPE orvana_failed_batches_total counter\norvana_failed_batches_total " +
               std::to_string(_failedBatches) + "\n";
    }

private:
    struct PendingWrite {
        const std::function<void(ITransaction&)>* Work;
        std::exception_ptr Error;
        bool Done = false;
    };

    void RunBatched(const std::function<void(ITransaction&)>& work) {
        PendingWrite w{&work, nullptr, false};
        std::unique_lock lock(_queueMutex);
        if (_stopping) throw DatabaseError("the database is closing");
        _pending.push_back(&w);
        _queued.notify_one();
        _answered.wait(lock, [&] { return w.Done; });
        if (w.Error) std::rethrow_exception(w.Error);
    }

    void WriteLoop(std::unique_ptr<PgConnection> c) {
        constexpr std::size_t MAX_BATCH = 256;
        std::vector<PendingWrite*> batch;
        for (;;) {
            {
                std::unique_lock lock(_queueMutex);
                _queued.wait(lock, [&] { return _stopping || !_pending.empty(); });
                if (_pending.empty()) return;
                while (!_pending.empty() && batch.size() < MAX_BATCH) {
                    batch.push_back(_pending.front());
                    _pending.pop_front();
                }
            }
            const bool whole = CommitBatch(c, batch);
            {
                std::lock_guard lock(_queueMutex);
                for (auto* w : batch)
                    w->Done = true;
                ++_batches;
                _batchedWrites += static_cast<std::int64_t>(batch.size());
                if (!whole) ++_failedBatches;
            }
            _answered.notify_all();
            batch.clear();
        }
    }

    // One SERIALIZABLE transaction for the batch, each write in a savepoint of its own so that a
    // refused one rolls back alone. When the transaction as a whole fails (a conflict with another
    // server, a lost connection), nothing of it was committed, and each write runs again alone
    // with the usual retries. False in that case.
    bool CommitBatch(std::unique_ptr<PgConnection>& c, std::vector<PendingWrite*>& batch) {
        try {
            pqxx::transaction<pqxx::serializable> tx(c->conn);
            PgTransaction t(*c, tx);
            for (auto* w : batch) {
                tx.exec("SAVEPOINT w");
                try {
                    (*w->Work)(t);
                    tx.exec("RELEASE SAVEPOINT w");
                } catch (const pqxx::serialization_failure&) {
                    throw;
                } catch (const pqxx::deadlock_detected&) {
                    throw;
                } catch (const pqxx::broken_connection&) {
                    throw;
                } catch (...) {
                    w->Error = std::current_exception();
                    tx.exec("ROLLBACK TO SAVEPOINT w");
                }
            }
            tx.commit();
            return true;
        } catch (const pqxx::in_doubt_error& e) {
            // The commit may or may not have happened: running the writes again could apply them twice.
            for (auto* w : batch)
                if (!w->Error)
                    w->Error = std::make_exception_ptr(
                        DatabaseError(std::string("PostgreSQL commit in doubt: ") + e.what()));
            return false;
        } catch (...) {
        }
        try {
            if (!c->conn.is_open()) c = std::make_unique<PgConnection>(_url);
        } catch (const pqxx::failure&) {
            // The next batch fails the same way and its writes run alone too.
        }
        for (auto* w : batch) {
            w->Error = nullptr;
            try {
                RunAlone(TxKind::Write, *w->Work);
            } catch (...) {
                w->Error = std::current_exception();
            }
        }
        return false;
    }

    void RunAlone(TxKind kind, const std::function<void(ITransaction&)>& work) {
        std::unique_ptr<PgConnection> c = Acquire();
        struct Release {
            PostgresDatabase* self;
            std::unique_ptr<PgConnection>& c;
            ~Release() { self->Give(std::move(c)); }
        } release{this, c};
        for (int attempt = 1;; ++attempt) {
            try {
                if (kind == TxKind::Write) {
                    pqxx::transaction<pqxx::serializable> tx(c->conn);
                    PgTransaction t(*c, tx);
                    work(t);
                    tx.commit();
                } else {
                    pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> tx(c->conn);
                    PgTransaction t(*c, tx);
                    work(t);
                    tx.commit();
                }
                return;
            } catch (const pqxx::serialization_failure&) {
                if (attempt >= 20) throw DatabaseError("PostgreSQL: too many write conflicts");
            } catch (const pqxx::deadlock_detected&) {
                if (attempt >= 20) throw DatabaseError("PostgreSQL: too many deadlocks");
            } catch (const pqxx::broken_connection& e) {
                // A new connection replaces the lost one; its statements are prepared afresh.
                if (attempt >= 2) throw DatabaseError(std::string("PostgreSQL connection lost: ") + e.what());
                try {
                    c = std::make_unique<PgConnection>(_url);
                } catch (const pqxx::failure& again) {
                    throw DatabaseError(std::string("PostgreSQL connection lost: ") + again.what());
                }
                continue;
            } catch (const pqxx::in_doubt_error& e) {
                throw DatabaseError(std::string("PostgreSQL commit in doubt: ") + e.what());
            } catch (const UniqueViolation&) {
                throw;
            } catch (const pqxx::failure& e) {
                throw DatabaseError(std::string("PostgreSQL: ") + e.what());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
        }
    }

    static void Migrate(PgConnection& c) {
        pqxx::work tx(c.conn);
        // Servers starting together against one database take turns here.
        tx.exec("SELECT pg_advisory_xact_lock(7418031)");
        tx.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        auto r = tx.exec("SELECT MAX(version) FROM schema_version");
        long have = r.empty() || r[0][0].is_null() ? 0 : r[0][0].as<long>();
        const auto& migrations = SchemaMigrations("postgresql");
        if (have > static_cast<long>(migrations.size()))
            throw DatabaseError("the database was written by a newer server (schema version " +
                                std::to_string(have) + ")");
        for (long v = have; v < static_cast<long>(migrations.size()); ++v) {
            tx.exec(migrations[static_cast<std::size_t>(v)]);
            tx.exec_params("INSERT INTO schema_version (version) VALUES ($1)", v + 1);
        }
        tx.commit();
    }

    std::unique_ptr<PgConnection> Acquire() {
        std::unique_lock lock(_mutex);
        _available.wait(lock, [&] { return !_free.empty(); });
        auto c = std::move(_free.back());
        _free.pop_back();
        return c;
    }
    void Give(std::unique_ptr<PgConnection> c) {
        {
            std::lock_guard lock(_mutex);
            _free.push_back(std::move(c));
        }
        _available.notify_one();
    }

    std::string _url;
    std::mutex _mutex;
    std::condition_variable _available;
    std::vector<std::unique_ptr<PgConnection>> _free;

    mutable std::mutex _queueMutex;
    std::condition_variable _queued, _answered;
    std::deque<PendingWrite*> _pending;
    bool _stopping = false;
    std::int64_t _batches = 0, _batchedWrites = 0, _failedBatches = 0;
    std::vector<std::thread> _writers;
};

std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out.push_back(static_cast<char>(c));
        else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

} // namespace

std::unique_ptr<IDatabase> OpenPostgres(const std::string& url, const std::string& password, int connections,
                                        int batchWriters) {
    std::string full = url;
    // libpq takes any connection setting as a URI query parameter; this keeps the password out of
    // the URL that the operator typed.
    if (!password.empty() && full.find("password=") == std::string::npos)
        full += (full.find('?') == std::string::npos ? "?password=" : "&password=") + UrlEncode(password);
    // PostgreSQL's default max_connections is 100 and several servers may share it; requests queue
    // for a connection beyond this.
    return std::make_unique<PostgresDatabase>(full, std::clamp(connections, 1, 16),
                                              std::clamp(batchWriters, 0, 16));
}

} // namespace Orvana::Server
