// SQLite storage: one file in WAL mode with synchronous=FULL, so an answered write survives a
// crash or power loss. Each reading thread has a read-only connection of its own beside the single
// writer, so reads share no lock of ours.
#include "Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Orvana::Server {

namespace {

// sqlite3_close_v2 puts off the real close while a statement is still open, where sqlite3_close
// would refuse with SQLITE_BUSY.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Turns an SQLite error into an exception. Message and code come from the connection, so a call
// that succeeds in between would replace them. Without a handle only rc is left to describe the
// error.
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // Both cases share the primary code SQLITE_CONSTRAINT, so the extended code is needed to tell
    // a duplicate key from, say, a broken foreign key, which ends as DatabaseError.
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw UniqueViolation(message);
    throw DatabaseError(message);
}

// One SQLite handle with its cache of prepared statements, handed to the callers' work as their
// transaction. Query and Execute do not open a transaction themselves; Begin, Commit and Rollback
// around them set its bounds.
class Connection final : public ITransaction {
public:
    Connection(const std::string& path, bool readOnly) {
        sqlite3* raw = nullptr;
        // SQLITE_OPEN_NOMUTEX leaves the handle without a lock of its own, so two threads must
        // never use one Connection at the same time. A read-only open does not create a missing
        // file, so the writer has to come first.
        const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        // SQLite can hand out a handle even when opening fails. Owning it before the check closes
        // it when Fail throws, and lets Fail read the message from it first.
        _db.reset(raw);
        if (rc != SQLITE_OK) Fail(raw, rc, "cannot open database " + path);
        Check(sqlite3_extended_result_codes(_db.get(), 1), "extended result codes");
        // Waits up to 10 seconds for a lock held by another connection before a statement gives up
        // with SQLITE_BUSY.
        Check(sqlite3_busy_timeout(_db.get(), 10000), "busy timeout");
        if (readOnly) return; // the writer has put the file in WAL mode already
        Pragma("PRAGMA journal_mode=WAL", "wal");
        Pragma("PRAGMA synchronous=FULL", nullptr);
        Pragma("PRAGMA foreign_keys=ON", nullptr);
    }

    // Runs the statement to its end and returns all rows as text, with NULL as an empty optional.
    // The whole result is held in memory, so a large one needs a LIMIT in its SQL.
    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        Bind(stmt, params);
        SqlRows rows;
        const int columns = sqlite3_column_count(stmt);
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // The cached statement must be reset before it can be bound again. Reset repeats
                // the error of the failed step, so Fail still finds it on the connection.
                sqlite3_reset(stmt);
                Fail(_db.get(), rc, "query failed");
            }
            std::vector<std::optional<std::string>> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) {
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                    continue;
                }
                // Numbers are converted to text here, and SqlRow::Int parses them back. The length
                // is asked for after the text because the conversion can change it, and the bytes
                // are copied at once because the next step invalidates the pointer.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                const int bytes = sqlite3_column_bytes(stmt, i);
                if (!text) Fail(_db.get(), SQLITE_NOMEM, "column read failed");
                row.emplace_back(std::string(text, static_cast<std::size_t>(bytes)));
            }
            rows.emplace_back(std::move(row));
        }
        // A statement left unreset would keep its read snapshot open after the rows have been
        // used.
        Check(sqlite3_reset(stmt), "statement reset");
        return rows;
    }

    // Runs a statement for its effect and returns the number of rows changed. SQLite keeps that
    // number from the last INSERT, UPDATE or DELETE, so after BEGIN or SAVEPOINT it is a leftover
    // and means nothing.
    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        Bind(stmt, params);
        int rc;
        // Rows, as from a RETURNING clause, are stepped over; the statement is complete only at
        // SQLITE_DONE.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            sqlite3_reset(stmt);
            Fail(_db.get(), rc, "statement failed");
        }
        Check(sqlite3_reset(stmt), "statement reset");
        return sqlite3_changes64(_db.get());
    }

    // Static schema text only: runs each statement of `script` in turn.
    void Script(const std::string& script) {
        const char* rest = script.c_str();
        while (*rest) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = nullptr;
            // Compiles only the first statement and sets tail just past it. For "A; B;" the first
            // pass runs A and the second starts at B. These statements bypass the cache.
            Check(sqlite3_prepare_v2(_db.get(), rest, -1, &raw, &tail), "schema statement");
            StmtHandle stmt(raw);
            rest = tail;
            if (!stmt) continue; // white space or a comment
            const int rc = sqlite3_step(stmt.get());
            if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(_db.get(), rc, "schema statement failed");
        }
    }

    // A plain BEGIN takes no lock yet: the reader's snapshot is fixed by its first SELECT, and
    // later SELECTs in the transaction see that same state.
    void Begin(TxKind kind) {
        // BEGIN IMMEDIATE takes the write lock up front, so a writer never has to upgrade a read
        // lock and fail with SQLITE_BUSY half-way through its work.
        Execute(kind == TxKind::Write ? "BEGIN IMMEDIATE" : "BEGIN", {});
    }
    void Commit() { Execute("COMMIT", {}); }
    // Autocommit is off between BEGIN and the end of the transaction, so this also notices when
    // SQLite has rolled back by itself after a severe error.
    bool InTransaction() { return !sqlite3_get_autocommit(_db.get()); }
    // Called from catch blocks, so it reports nothing: a second exception would hide the first. If
    // SQLite has already ended the transaction there is nothing to undo, and ROLLBACK would only
    // fail.
    void Rollback() noexcept {
        if (sqlite3_get_autocommit(_db.get())) return;
        sqlite3_stmt* stmt = nullptr;
        try {
            stmt = Prepare("ROLLBACK");
        } catch (...) {
            return;
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }

private:
    void Check(int rc, const char* what) {
        if (rc != SQLITE_OK) Fail(_db.get(), rc, what);
    }
    void Pragma(const char* sql, const char* expect) {
        auto rows = Query(sql, {});
        if (expect && (rows.empty() || rows.front().IsNull(0) || rows.front().Text(0) != expect))
            throw DatabaseError(std::string("database refused ") + sql);
    }

    // Returns the statement for this exact SQL text, compiling it on first use. Entries stay until
    // the connection closes, so values belong in params; SQL with values written into it would add
    // an entry for each value. The pointer is owned by the cache.
    sqlite3_stmt* Prepare(const std::string& sql) {
        auto found = _statements.find(sql);
        if (found != _statements.end()) {
            // Resetting a statement keeps its old values, so they are cleared here and no long
            // string lingers.
            Check(sqlite3_clear_bindings(found->second.get()), "clear bindings");
            return found->second.get();
        }
        sqlite3_stmt* raw = nullptr;
        Check(sqlite3_prepare_v3(_db.get(), sql.c_str(), static_cast<int>(sql.size()),
                                 SQLITE_PREPARE_PERSISTENT, &raw, nullptr),
              "prepare");
        if (!raw) throw DatabaseError("empty statement");
        return _statements.emplace(sql, StmtHandle(raw)).first->second.get();
    }

    // Binds the values in order to the placeholders, which SQLite counts from 1. A wrong number of
    // values is refused, because SQLite would silently treat an unbound placeholder as NULL.
    void Bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
        if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size()))
            throw DatabaseError("statement takes a different number of values");
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            int rc;
            if (std::holds_alternative<std::nullptr_t>(params[i])) {
                rc = sqlite3_bind_null(stmt, index);
            } else if (const auto* n = std::get_if<std::int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else {
                const auto& s = std::get<std::string>(params[i]);
                // SQLITE_TRANSIENT makes SQLite copy the text, as the statement outlives params.
                // An empty string is bound as '' and not as NULL.
                rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            }
            Check(rc, "bind");
        }
    }

    // Declared before the statements, so it is destroyed after them and each is finalized while
    // the handle is still open.
    DbHandle _db;
    std::unordered_map<std::string, StmtHandle> _statements;
};

// Writes are committed in groups: one writer thread takes every write waiting, runs them in one
// transaction, each in a savepoint of its own (a failing one rolls back alone), and answers all of
// them after the one durable commit. Many writers then share one fsync instead of queueing for
// one each. Reads run on pooled connections beside it (WAL).
class SqliteDatabase final : public IDatabase {
public:
    explicit SqliteDatabase(const std::string& path) : _path(path), _id(NextId()) {
        if (sqlite3_threadsafe() == 0) throw DatabaseError("SQLite was built without thread support");
        // Memory statistics take a global mutex on every allocation; nothing here reads them. This
        // only applies before SQLite's first use in the process and is harmless otherwise.
        static const bool configured = (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0), true);
        (void)configured;
        // The thread starts last: if opening or migrating throws, no thread is running yet and the
        // local connection closes itself. From then on the writer connection belongs to that
        // thread alone.
        auto first = std::make_unique<Connection>(path, false);
        Migrate(*first);
        _writer = std::move(first);
        _writerThread = std::thread([this] { WriteLoop(); });
    }

    // Writes already queued are still carried out, since WriteLoop leaves only once the queue is
    // empty, while RunWrite refuses new ones. No thread may still be reading, because the reader
    // connections are destroyed right after this body.
    ~SqliteDatabase() override {
        {
            std::lock_guard lock(_queueMutex);
            _stopping = true;
        }
        _queued.notify_all();
        if (_writerThread.joinable()) _writerThread.join();
        Register(_id, false);
    }

    // Runs work in one transaction and passes on whatever it throws, after a rollback. A read runs
    // on the calling thread, a write on the writer thread. Work must therefore not start another
    // write on the same database: the writer thread would wait for itself.
    void Run(TxKind kind, const std::function<void(ITransaction&)>& work) override {
        if (kind == TxKind::Write) return RunWrite(work);
        Connection* connection = ReaderOfThisThread();
        // Outside the try because a failed BEGIN leaves nothing to roll back. A read started
        // inside another read of the same thread fails here, as SQLite does not nest BEGIN.
        connection->Begin(kind);
        try {
            work(*connection);
            connection->Commit();
        } catch (...) {
            connection->Rollback();
            throw;
        }
    }

    void AppendMetrics(std::string& out) const override {
        std::lock_guard lock(_queueMutex);
        out += "# HELP orvana_commit_batches_total Durable SQLite commits of grouped writes.\n"
               "# TYPE orvana_commit_batches_total counter\norvana_commit_batches_total " +
               std::to_string(_batches) +
               "\n# HELP orvana_committed_writes_total Write transactions in those commits.\n"
               "# TYPE orvana_committed_writes_total counter\norvana_committed_writes_total " +
               std::to_string(_batchedWrites) +
               "\n# HELP orvana_commit_batch_max Most writes in one commit so far.\n"
               "# TYPE orvana_commit_batch_max gauge\norvana_commit_batch_max " +
               std::to_string(_largestBatch) + "\n";
    }

    const char* Dialect() const override { return "sqlite"; }

private:
    // Brings the schema up to date in one write transaction. DDL is transactional in SQLite, so a
    // failing step leaves the file as it was, and a second process starting at the same time waits
    // and then sees the finished version.
    static void Migrate(Connection& c) {
        c.Begin(TxKind::Write);
        try {
            c.Script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
            auto rows = c.Query("SELECT MAX(version) FROM schema_version", {});
            // MAX over an empty table gives one row holding NULL, which counts as version 0.
            std::int64_t have = rows.empty() || rows.front().IsNull(0) ? 0 : rows.front().Int(0);
            const auto& migrations = SchemaMigrations("sqlite");
            if (have > static_cast<std::int64_t>(migrations.size()))
                throw DatabaseError("the database was written by a newer server (schema version " +
                                    std::to_string(have) + ")");
            // Version n means that the first n migrations have run. With have = 3 and five
            // migrations, indexes 3 and 4 run and record versions 4 and 5. Migrations may
            // therefore only be appended, never reordered or removed.
            for (auto v = have; v < static_cast<std::int64_t>(migrations.size()); ++v) {
                c.Script(migrations[static_cast<std::size_t>(v)]);
                c.Execute("INSERT INTO schema_version (version) VALUES (?)", {v + 1});
            }
            c.Commit();
        } catch (...) {
            c.Rollback();
            throw;
        }
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    // The calling thread's read-only connection, opened on its first read. The database owns it (so
    // closing the database closes it); the thread remembers it under the database's id, which is
    // never reused, so a thread that outlives one database cannot pick up a closed connection.
    Connection* ReaderOfThisThread() {
        thread_local std::vector<std::pair<std::uint64_t, Connection*>> mine;
        for (const auto& [id, c] : mine)
            if (id == _id) return c;
        auto c = std::make_unique<Connection>(_path, true);
        Connection* raw = c.get();
        {
            std::lock_guard lock(_readersMutex);
            _readers.push_back(std::move(c));
        }
        // The look-up above takes no lock, so stale entries are dropped only here, when the thread
        // opens a connection anyway.
        std::erase_if(mine, [](const auto& e) { return !IsOpen(e.first); });
        mine.emplace_back(_id, raw);
        Register(_id, true);
        return raw;
    }

    // Which databases are open, so threads can drop what they remember of closed ones. Never
    // destroyed: a database held by another static (an embedded server) closes during exit, after
    // function-local statics of this file may already be gone.
    static std::mutex& OpenMutex() {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<std::uint64_t>& OpenIds() {
        static auto* ids = new std::vector<std::uint64_t>;
        return *ids;
    }
    // Each thread that opens a reader registers the same id, so adding it twice has no effect and
    // one removal is enough.
    static void Register(std::uint64_t id, bool open) {
        std::lock_guard lock(OpenMutex());
        auto& ids = OpenIds();
        const bool known = std::find(ids.begin(), ids.end(), id) != ids.end();
        if (open && !known) ids.push_back(id);
        if (!open) std::erase(ids, id);
    }
    static bool IsOpen(std::uint64_t id) {
        std::lock_guard lock(OpenMutex());
        const auto& ids = OpenIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // One caller's write. It lives on the stack of RunWrite, which cannot return before Done is
    // set. The writer thread fills Error before it sets Done under _queueMutex, so the caller
    // reads it without a race.
    struct PendingWrite {
        const std::function<void(ITransaction&)>* Work;
        std::exception_ptr Error;
        bool Done = false;
    };

    // Queues the write and blocks until its batch has been committed or has failed. An exception
    // thrown by work on the writer thread is rethrown here, in the caller's thread.
    void RunWrite(const std::function<void(ITransaction&)>& work) {
        PendingWrite w{&work, nullptr, false};
        std::unique_lock lock(_queueMutex);
        if (_stopping) throw DatabaseError("the database is closing");
        _pending.push_back(&w);
        _queued.notify_all();
        _answered.wait(lock, [&] { return w.Done; });
        if (w.Error) std::rethrow_exception(w.Error);
    }

    // Takes what is waiting, commits it without holding the lock, then answers. Writes that arrive
    // during a commit gather for the next batch, so batches grow with the load and a lone write
    // does not wait for company.
    void WriteLoop() {
        // Bounds how long the first write in a batch waits for the others: 300 waiting writes
        // become a batch of 256 and one of at least 44.
        constexpr std::size_t MAX_BATCH = 256;
        std::vector<PendingWrite*> batch;
        for (;;) {
            {
                std::unique_lock lock(_queueMutex);
                _queued.wait(lock, [&] { return _stopping || !_pending.empty(); });
                // The wait ended with an empty queue, so the database is stopping and nothing is
                // left to write.
                if (_pending.empty()) return;
                while (!_pending.empty() && batch.size() < MAX_BATCH) {
                    batch.push_back(_pending.front());
                    _pending.pop_front();
                }
            }
            CommitBatch(batch);
            {
                std::lock_guard lock(_queueMutex);
                // Once Done is set and the lock released, a caller may return and its PendingWrite
                // is gone. After this block the pointers in batch may only be discarded.
                for (auto* w : batch)
                    w->Done = true;
                ++_batches;
                _batchedWrites += static_cast<std::int64_t>(batch.size());
                _largestBatch =
                    std::max<std::int64_t>(_largestBatch, static_cast<std::int64_t>(batch.size()));
            }
            // All callers wait on one condition variable and each checks its own Done, so waking
            // just one could wake the wrong one.
            _answered.notify_all();
            batch.clear();
        }
    }

    // Runs the batch and leaves an Error in each write that did not last. For A, B and C where B
    // throws, B is undone alone, and A and C are committed; if that commit fails, A and C get its
    // error.
    void CommitBatch(std::vector<PendingWrite*>& batch) {
        Connection& c = *_writer;
        try {
            c.Begin(TxKind::Write);
        } catch (...) {
            for (auto* w : batch)
                w->Error = std::current_exception();
            return;
        }
        std::vector<PendingWrite*> done;
        for (auto* w : batch) {
            try {
                c.Execute("SAVEPOINT w", {});
                (*w->Work)(c);
                c.Execute("RELEASE w", {});
                // Holds the writes whose changes now depend on the outer transaction. They need an
                // error if that transaction is lost later.
                done.push_back(w);
            } catch (...) {
                w->Error = std::current_exception();
                if (!c.InTransaction()) {
                    // SQLite ended the whole transaction (an I/O error, a full disk): the writes
                    // before this one are gone too, and none of them was answered yet.
                    for (auto* d : done)
                        d->Error = std::make_exception_ptr(DatabaseError("the write was rolled back"));
                    done.clear();
                    try {
                        // A new transaction for the writes still to come. If it cannot start, they
                        // get this error, while those that already have one keep theirs.
                        c.Begin(TxKind::Write);
                    } catch (...) {
                        for (auto* rest : batch)
                            if (!rest->Error) rest->Error = std::current_exception();
                        return;
                    }
                    continue;
                }
                try {
                    // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE
                    // removes it, so the next write's savepoint does not nest inside it.
                    c.Execute("ROLLBACK TO w", {});
                    c.Execute("RELEASE w", {});
                } catch (...) {
                    // With the savepoint in doubt the batch cannot go on: everything is rolled
                    // back, and the writes not yet run are answered with an error as well.
                    c.Rollback();
                    for (auto* d : done)
                        d->Error = std::make_exception_ptr(DatabaseError("the write was rolled back"));
                    for (auto* rest : batch)
                        if (!rest->Error) rest->Error = std::make_exception_ptr(DatabaseError("not written"));
                    return;
                }
            }
        }
        try {
            c.Commit();
        } catch (...) {
            // A failed COMMIT can leave the transaction open, and then the next batch could not
            // begin.
            c.Rollback();
            for (auto* d : done)
                d->Error = std::current_exception();
        }
    }

    std::unique_ptr<Connection> _writer;
    std::thread _writerThread;
    // Guards the queue, _stopping, the counters and each write's Done. It is not held while SQLite
    // works, so callers can queue during a commit.
    mutable std::mutex _queueMutex;
    std::condition_variable _queued, _answered;
    std::deque<PendingWrite*> _pending;
    bool _stopping = false;
    std::int64_t _batches = 0, _batchedWrites = 0, _largestBatch = 0;

    const std::string _path;
    const std::uint64_t _id;
    std::mutex _readersMutex;
    // Owned through pointers, so the address a thread remembers stays valid when the vector grows.
    std::vector<std::unique_ptr<Connection>> _readers;
};

} // namespace

const std::string& SqlRow::Text(std::size_t i) const {
    const auto& c = _columns.at(i);
    if (!c) throw DatabaseError("unexpected NULL column");
    return *c;
}

// Accepts the whole text or nothing: "42" gives 42, while "42x", "4.0", an empty string or a
// number beyond 64 bits throws.
std::int64_t SqlRow::Int(std::size_t i) const {
    const auto& text = Text(i);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) throw DatabaseError("column is not a number");
    return value;
}

// The connection count is ignored because each reading thread opens its own connection.
std::unique_ptr<IDatabase> OpenSqlite(const std::string& path, int /*connections*/) {
    return std::make_unique<SqliteDatabase>(path);
}

// Chooses the storage by prefix. Anything that does not start with one of the two PostgreSQL
// schemes is taken as the path of an SQLite file, a mistyped scheme included.
std::unique_ptr<IDatabase> OpenDatabase(const DatabaseConfig& config) {
    const auto& where = config.Location;
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return OpenPostgres(where, config.Password, config.Connections, config.BatchWriters);
    if (where.empty()) throw DatabaseError("no database given");
    return OpenSqlite(where, config.Connections);
}

} // namespace Orvana::Server
