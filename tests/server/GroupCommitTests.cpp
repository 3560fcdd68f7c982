// Writes committed in groups: a write that fails inside a shared transaction leaves nothing
// behind, and the writes beside it are committed and answered.
#include "Database.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Orvana::Server;

namespace {

// 64 concurrent writes: every third is refused by its work after writing a row, every third by
// the schema; the rest must be committed, and nothing of the refused ones.
void CheckFailingWritesRollBackAlone(IDatabase& database, const std::string& writesMetric) {
    IDatabase* db = &database;
    constexpr int WRITERS = 64;
    std::vector<int> outcome(WRITERS, 0); // 1 committed, 2 refused by the work, 3 by the schema
    std::vector<std::thread> threads;
    for (int i = 0; i < WRITERS; ++i)
        threads.emplace_back([&, i] {
            const std::string key = "k" + std::to_string(i);
            try {
                db->Run(TxKind::Write, [&](ITransaction& tx) {
                    // This row comes before either refusal, so each failing write has something to
                    // undo.
                    tx.Execute("INSERT INTO login_failures (email_key, at_ms) VALUES (?, ?)",
                               {key, std::int64_t{i}});
                    if (i % 3 == 1) throw std::runtime_error("refused after writing");
                    if (i % 3 == 2) { // the same key twice: the schema refuses the second
                        const std::string sql =
                            "INSERT INTO request_counts (client, window_start_ms, hits) VALUES (?, 0, 1)";
                        // The first insert succeeds and the second breaks the unique key, so rows
                        // in two tables must vanish.
                        tx.Execute(sql, {key});
                        tx.Execute(sql, {key});
                    }
                });
                // Reached only when Run returns without throwing. Each thread writes its own
                // element of a vector that never grows, so no lock is needed.
                outcome[static_cast<std::size_t>(i)] = 1;
            } catch (const std::runtime_error& e) {
                // One handler takes both kinds of refusal, and the cast tells a database error
                // from the exception thrown by the work.
                outcome[static_cast<std::size_t>(i)] = dynamic_cast<const DatabaseError*>(&e) ? 3 : 2;
            }
        });
    for (auto& t : threads)
        t.join();
    std::vector<std::string> stored;
    // Starts at -1 so that a count that was never read cannot pass for 0.
    std::int64_t counts = -1;
    db->Run(TxKind::Read, [&](ITransaction& tx) {
        // at_ms holds the writer's index, which gives k0, k3, k6, k9, k12. Sorted by key text, k12
        // would come before k3.
        for (const auto& r : tx.Query("SELECT email_key FROM login_failures ORDER BY at_ms"))
            stored.push_back(r.Text(0));
        counts = tx.QueryOne("SELECT COUNT(*) FROM request_counts")->Int(0);
    });
    EXPECT_EQ(counts, 0) << "the refused writes' first rows are gone too";
    std::vector<std::string> expected;
    for (int i = 0; i < WRITERS; ++i) {
        // Remainders 0, 1 and 2 map to outcomes 1, 2 and 3. Of 64 writers, 22 commit and 21 fail
        // in each way.
        EXPECT_EQ(outcome[static_cast<std::size_t>(i)], i % 3 + 1) << "writer " << i;
        if (i % 3 == 0) expected.push_back("k" + std::to_string(i));
    }
    EXPECT_EQ(stored, expected);
    std::string metrics;
    db->AppendMetrics(metrics);
    // The metric is expected to count the 42 refused writes too, hence 64 and not 22.
    EXPECT_NE(metrics.find(writesMetric + " " + std::to_string(WRITERS)), std::string::npos) << metrics;
}

TEST(GroupCommit, AFailingWriteRollsBackAloneInItsGroup) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("orvana-group-commit-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto db = OpenSqlite((dir / "db.sqlite").string(), 4);
    CheckFailingWritesRollBackAlone(*db, "orvana_committed_writes_total");
    // Closes the database before its directory is deleted.
    db.reset();
    std::filesystem::remove_all(dir);
}

TEST(GroupCommit, AFailingWriteRollsBackAloneInItsPostgresBatch) {
    const char* url = std::getenv("ORVANA_TEST_PG");
    if (!url) GTEST_SKIP() << "ORVANA_TEST_PG is not set";
    std::random_device rd;
    // A random name keeps runs that share one PostgreSQL server apart.
    const std::string schema = "batch" + std::to_string(rd());
    {
        pqxx::connection admin(url);
        pqxx::work tx(admin);
        tx.exec("CREATE SCHEMA " + tx.quote_name(schema));
        // The schema must be committed before other connections can see it.
        tx.commit();
    }
    const std::string base = url;
    // The search path makes unqualified table names resolve in the new schema. %3D is an escaped
    // equals sign, and a URL that already has a query is extended with & instead of ?.
    auto db = OpenPostgres(base + (base.find('?') == std::string::npos ? "?" : "&") +
                               "options=-csearch_path%3D" + schema,
                           "", 4, 1);
    CheckFailingWritesRollBackAlone(*db, "orvana_batched_writes_total");
    std::string metrics;
    db->AppendMetrics(metrics);
    EXPECT_NE(metrics.find("orvana_failed_batches_total 0\n"), std::string::npos)
        << "the refusals rolled back to their savepoints, not the whole batch: " << metrics;
    // Closed first, so that no session of its own can hold locks the DROP would wait for.
    db.reset();
    pqxx::connection admin(url);
    pqxx::work tx(admin);
    // CASCADE takes the tables along; PostgreSQL refuses to drop a schema that still has contents.
    tx.exec("DROP SCHEMA " + tx.quote_name(schema) + " CASCADE");
    tx.commit();
}

} // namespace
