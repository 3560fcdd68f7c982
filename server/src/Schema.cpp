// The backend's schema, one migration per version. A database records the versions it has in
// schema_version; start-up applies the missing ones in order inside one transaction.
//
// Concurrency rule: every change happens inside a write transaction (SQLite: BEGIN IMMEDIATE, one
// writer at a time; PostgreSQL: SERIALIZABLE, retried on conflict), so rights checks and the writes
// they allow see the same state. No server keeps state in memory that another server needs.
// Times are milliseconds since the Unix epoch, UTC.
#include "Database.h"

namespace Orvana::Server {

namespace {

const std::string MIGRATION_1 = R"SQL(
CREATE TABLE accounts (
    playfab_id      TEXT PRIMARY KEY,     -- master player id: 16 upper-case hex digits
    entity_id       TEXT NOT NULL UNIQUE, -- title player account id: 16 upper-case hex digits
    email           TEXT NOT NULL,        -- the address as registered
    email_key       TEXT NOT NULL UNIQUE, -- the address in lower case: sign-in and uniqueness key
    username        TEXT UNIQUE,          -- optional user name, lower case
    display_name    TEXT,                 -- the name other players see
    display_key     TEXT UNIQUE,          -- display_name in lower case: unique per title
    password_hash   TEXT NOT NULL,        -- argon2id, libsodium's encoded form with salt and cost
    created_ms      BIGINT NOT NULL,      -- registration time
    last_login_ms   BIGINT,               -- latest sign-in (registration counts); NULL: never
    profile_version BIGINT NOT NULL       -- ProfileVersion of the player entity's objects
);

CREATE TABLE tokens (
    token_hash TEXT PRIMARY KEY,          -- BLAKE2b-256 of the token in hex; the token is never stored
    kind       TEXT NOT NULL,             -- 'session' (X-Authorization), 'entity' (X-EntityToken), 'reset'
    playfab_id TEXT NOT NULL REFERENCES accounts (playfab_id) ON DELETE CASCADE, -- owner
    expires_ms BIGINT NOT NULL,           -- the token is refused from this time on
    used       INTEGER NOT NULL DEFAULT 0 -- reset tokens: 1 once spent (single use)
);
CREATE INDEX tokens_by_account ON tokens (playfab_id, kind);

CREATE TABLE entity_groups (
    group_id        TEXT PRIMARY KEY,     -- the join code: 10 Crockford base32 characters
    name            TEXT NOT NULL UNIQUE, -- GroupName, unique per title
    created_ms      BIGINT NOT NULL,      -- creation time
    profile_version BIGINT NOT NULL       -- ProfileVersion: rises with every update and object write
);

CREATE TABLE group_members (
    group_id  TEXT NOT NULL REFERENCES entity_groups (group_id) ON DELETE CASCADE, -- the group
    entity_id TEXT NOT NULL REFERENCES accounts (entity_id) ON DELETE CASCADE,     -- the player
    role_id   TEXT NOT NULL,              -- 'admins' or 'members'
    joined_ms BIGINT NOT NULL,            -- when the player got the role; orders member lists
    PRIMARY KEY (group_id, entity_id)
);
CREATE INDEX group_members_by_entity ON group_members (entity_id);

CREATE TABLE group_applications (
    group_id   TEXT NOT NULL REFERENCES entity_groups (group_id) ON DELETE CASCADE, -- applied to
    entity_id  TEXT NOT NULL REFERENCES accounts (entity_id) ON DELETE CASCADE,     -- the applicant
    expires_ms BIGINT NOT NULL,           -- an expired application counts as absent
    created_ms BIGINT NOT NULL,           -- orders application lists
    PRIMARY KEY (group_id, entity_id)
);
CREATE INDEX group_applications_by_entity ON group_applications (entity_id);

CREATE TABLE entity_objects (
    entity_type TEXT NOT NULL,            -- 'group' or 'title_player_account'
    entity_id   TEXT NOT NULL,            -- group_id or accounts.entity_id
    object_name TEXT NOT NULL,            -- ObjectName
    data        TEXT NOT NULL,            -- the object as JSON text, exactly as written
    PRIMARY KEY (entity_type, entity_id, object_name)
);

CREATE TABLE login_failures (
    email_key TEXT NOT NULL,              -- accounts.email_key form, also for unknown addresses
    at_ms     BIGINT NOT NULL             -- time of the failed attempt
);
CREATE INDEX login_failures_by_email ON login_failures (email_key, at_ms);

CREATE TABLE request_counts (
    client          TEXT NOT NULL,        -- client address
    window_start_ms BIGINT NOT NULL,      -- start of the one-minute window
    hits            BIGINT NOT NULL,      -- unauthenticated calls in the window
    PRIMARY KEY (client, window_start_ms)
);
)SQL";

// Servers cache token look-ups; every change to a session or entity token row (sign-out by a
// password reset, a deleted account, the cleanup) raises this one counter in the same transaction,
// and each server empties its cache when it sees the counter move.
const std::string MIGRATION_2_TABLE = R"SQL(
CREATE TABLE token_revocations (
    id      INTEGER PRIMARY KEY,          -- always 1: one row
    counter BIGINT NOT NULL               -- raised by every delete or update of a session/entity token
);
INSERT INTO token_revocations (id, counter) VALUES (1, 0);
)SQL";

const std::string MIGRATION_2_SQLITE = MIGRATION_2_TABLE + R"SQL(
CREATE TRIGGER tokens_revoked_by_delete AFTER DELETE ON tokens WHEN OLD.kind <> 'reset'
BEGIN UPDATE token_revocations SET counter = counter + 1 WHERE id = 1; END;
CREATE TRIGGER tokens_revoked_by_update AFTER UPDATE ON tokens WHEN OLD.kind <> 'reset'
BEGIN UPDATE token_revocations SET counter = counter + 1 WHERE id = 1; END;
)SQL";

const std::string MIGRATION_2_POSTGRES = MIGRATION_2_TABLE + R"SQL(
CREATE FUNCTION orvana_token_revoked() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN UPDATE token_revocations SET counter = counter + 1 WHERE id = 1; RETURN NULL; END $$;
CREATE TRIGGER tokens_revoked AFTER DELETE OR UPDATE ON tokens
    FOR EACH ROW WHEN (OLD.kind <> 'reset') EXECUTE FUNCTION orvana_token_revoked();
)SQL";

} // namespace

const std::vector<std::string>& SchemaMigrations(const std::string& dialect) {
    static const std::vector<std::string> sqlite{MIGRATION_1, MIGRATION_2_SQLITE};
    static const std::vector<std::string> postgres{MIGRATION_1, MIGRATION_2_POSTGRES};
    return dialect == "postgresql" ? postgres : sqlite;
}

} // namespace Orvana::Server
