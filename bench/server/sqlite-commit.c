/* The reference for durable writes: one process committing one small row per transaction to a
 * SQLite file in WAL mode with synchronous=FULL, as fast as it can, for the given seconds.
 *   sqlite-commit FILE SECONDS   -> prints commits per second */
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    sqlite3* db;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "CREATE TABLE IF NOT EXISTS t (k INTEGER PRIMARY KEY, v TEXT)",
                 NULL, NULL, NULL);
    sqlite3_stmt* s;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t (k, v) VALUES (?, 'a small modification document')", -1,
                       &s, NULL);
    const double seconds = atof(argv[2]), start = now();
    long n = 0;
    while (now() - start < seconds) {
        sqlite3_exec(db, "BEGIN", NULL, NULL, NULL);
        sqlite3_bind_int64(s, 1, n % 200);
        sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_exec(db, "COMMIT", NULL, NULL, NULL);
        ++n;
    }
    printf("%.1f\n", (double)n / (now() - start));
    sqlite3_close(db);
    return 0;
}
