/*
 * Keeps the backend's records in one SQLite file, over a single connection. The constructor goes
 * through Open, which makes or checks the file and then runs the migrations that it lacks. After
 * that the methods turn their arguments into bound statements, and rows back into accounts and
 * replays. They begin no transaction themselves: several calls commit together only inside one
 * that the caller holds from Begin. Besides the path and the connection, the object carries just
 * the time of the last purge of replays, which a rollback does not restore.
 */
#include "server/storage.h"

#include <fmt/format.h>

#include "files/own_files.h"
#include "protocol/envelope.h"

namespace fk::server {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours: "Fend".
constexpr std::int64_t kApplicationId = 0x46656e64;
// The least time between two purges of old replays. FindReplay tests the age itself, so a row that
// still waits for its purge is not given out.
constexpr Ticks kPurgeInterval = protocol::kTicksPerHour;
// What one caller's stored answers may hold, besides the newest, which is kept whatever its size. The game resends only
// the call that it waits for, so it needs only that one; the others are for a second installation of the same account.
constexpr std::int64_t kMaxReplaysPerCaller = 16;
// Counts the bytes of the object's text and the hash text together. The third migration holds the
// same limits as literals, 16 and 262144, and does not follow a change made here.
constexpr std::int64_t kMaxReplayBytesPerCaller = 256 * 1024;

// Entry n takes the schema from version n to n + 1. Add to the end, and never edit one that has shipped.
constexpr std::array kMigrations{R"(
  CREATE TABLE accounts (device_id TEXT PRIMARY KEY NOT NULL, state TEXT NOT NULL);
  CREATE TABLE links (service TEXT, external_id TEXT, device_id TEXT NOT NULL,
                      PRIMARY KEY (service, external_id)) WITHOUT ROWID;
  CREATE TABLE redeemed_tokens (token_hash TEXT PRIMARY KEY) WITHOUT ROWID;
  CREATE TABLE replays (request_id TEXT PRIMARY KEY NOT NULL, answered INTEGER NOT NULL, endpoint TEXT NOT NULL,
                        device_id TEXT NOT NULL, stamp INTEGER NOT NULL, object TEXT NOT NULL, hash_text TEXT NOT NULL);
  CREATE TABLE content_versions (file TEXT PRIMARY KEY, version INTEGER NOT NULL) WITHOUT ROWID;
)",
                                 R"(
  -- Keys replays by the caller's deviceId. An older one goes to its account's own id, which alone may see it.
  CREATE TABLE caller_replays (caller TEXT NOT NULL, request_id TEXT NOT NULL, answered INTEGER NOT NULL,
                               endpoint TEXT NOT NULL, device_id TEXT NOT NULL, stamp INTEGER NOT NULL,
                               object TEXT NOT NULL, hash_text TEXT NOT NULL, PRIMARY KEY (caller, request_id));
  INSERT INTO caller_replays
    SELECT device_id, request_id, answered, endpoint, device_id, stamp, object, hash_text FROM replays;
  DROP TABLE replays;
  ALTER TABLE caller_replays RENAME TO replays;
)",
                                 R"(
  -- Notes the size of each answer, before the answer so that it is read without it, and keeps of each caller's answers
  -- only what SaveReplay would have: the newest, and the others within the newest 16 and 256 KiB.
  CREATE TABLE sized_replays (caller TEXT NOT NULL, request_id TEXT NOT NULL, answered INTEGER NOT NULL,
                              endpoint TEXT NOT NULL, device_id TEXT NOT NULL, stamp INTEGER NOT NULL,
                              size INTEGER NOT NULL, object TEXT NOT NULL, hash_text TEXT NOT NULL,
                              PRIMARY KEY (caller, request_id));
  INSERT INTO sized_replays
    SELECT caller, request_id, answered, endpoint, device_id, stamp, size, object, hash_text FROM (
      SELECT *, row_number() OVER newest AS place, sum(size) OVER newest AS held FROM (
        SELECT rowid AS turn, *, length(CAST(object AS BLOB)) + length(CAST(hash_text AS BLOB)) AS size FROM replays)
      WINDOW newest AS (PARTITION BY caller ORDER BY turn DESC))
    WHERE place = 1 OR (place <= 16 AND held <= 262144) ORDER BY turn;
  DROP TABLE replays;
  ALTER TABLE sized_replays RENAME TO replays;
)",
                                 R"(
  -- Remembers the signed calls that were applied, for as long as the same bytes could pass again. A file whose
  -- version was set back by hand may hold them already.
  CREATE TABLE IF NOT EXISTS taken_calls (key TEXT PRIMARY KEY, until INTEGER NOT NULL) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS taken_calls_by_time ON taken_calls (until);
)"};

// The schema version of a file that is sound and ours, or new.
std::int64_t Inspect(Database& database) {
  // A sound file gives the single row "ok"; the argument 1 ends the check at the first problem.
  if (database.Run("PRAGMA quick_check(1)").value().columns[0] != "ok") throw std::runtime_error("it is damaged");
  const std::int64_t version = database.Run("PRAGMA user_version").value().Integer(0);
  // Version 0 alone does not make a file new, since another program's database may never have set
  // one. It must also have an empty schema; with a table in it, version 0 is refused below.
  const bool isNew = version == 0 && !database.Run("SELECT 1 FROM sqlite_schema");
  if (!isNew && (version < 1 || database.Run("PRAGMA application_id").value().Integer(0) != kApplicationId)) {
    throw std::runtime_error("it is not a Fendrake database");
  }
  // With the four migrations above, version 4 is current and 5 is refused, as no step leads back
  // from it.
  if (version > std::ssize(kMigrations)) {
    throw std::runtime_error(
        fmt::format("its schema, version {}, is newer than this program's, {}", version, kMigrations.size()));
  }
  return version;
}

// The try block spans the whole function, so a failure at any step, from making the folder to the
// last migration, leaves as one runtime_error that names the file.
Database Open(const fs::path& file) try {
  fs::create_directories(file.parent_path());
  // Made for its owner alone, and never reached through a link. The data folder is the user's own, so nothing is put
  // there in the meantime.
  if (std::error_code error; !files::OpenOwnFile(file, files::Opening::ReadWrite, error)) {
    throw std::system_error(error, "cannot open it");
  }
  Database database(file);
  // Comes before the change of permissions, the durable writes and the migrations, so that a file
  // that is refused has not been altered by them.
  std::int64_t version = Inspect(database);
  // Account ids are credentials. SQLite gives its side files the same permissions.
  if (const std::error_code error = version == 0 ? files::MakeOwnerOnly(file) : std::error_code()) {
    throw std::system_error(error, "cannot make it its owner's alone");
  }
  database.EnableDurableWrites();
  // Each step commits together with its own version number, so a stop between two steps leaves a
  // whole schema from which the next start goes on. A new file runs entries 0 to 3 and ends at
  // version 4; one at version 2 runs entries 2 and 3.
  for (; version < std::ssize(kMigrations); ++version) {
    Database::Transaction transaction(database);
    database.RunScript(fmt::format("{} PRAGMA application_id = {}; PRAGMA user_version = {}", kMigrations[version],
                                   kApplicationId, version + 1));
    transaction.Commit();
  }
  return database;
} catch (const std::exception& error) {
  throw std::runtime_error(fmt::format("The database {} cannot be used: {}", file.string(), error.what()));
}

// The parser's own message would quote the text, which must stay out of the log.
Json ParseStored(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw std::runtime_error("a stored record is damaged");
  return json;
}

}  // namespace

// file_ is declared before database_ and so is set first; Open depends on that order.
Storage::Storage(const fs::path& folder) : file_(fs::absolute(folder / kFileName)), database_(Open(file_)) {}

std::optional<Account> Storage::FindAccount(const std::optional<std::string>& deviceId) {
  if (!deviceId) return std::nullopt;
  const auto row = database_.Run("SELECT rowid, state FROM accounts WHERE device_id = ?", {*deviceId});
  if (!row) return std::nullopt;
  try {
    // Both broken JSON and JSON that does not make an Account end in the handler below. Returning
    // none instead would make the record look absent, and a Save under the same id would then
    // overwrite it.
    return FromJson<Account>(ParseStored(row->columns[1]));
  } catch (const std::exception& error) {
    // The file passed its check at the start, so this is one record's damage: the others go on being served.
    throw DamagedAccount(fmt::format(
        "The database {} holds a damaged account: {}, in row {} of its accounts ({}). It is left as it is; its "
        "player cannot play until it is mended or restored from a copy.",
        file_.string(), ShownAccountId(*deviceId), row->Integer(0), error.what()));
  }
}

void Storage::Save(const Account& account) {
  // An update in place keeps the row's rowid, which the message about a damaged account cites; a
  // REPLACE would give the row a new one.
  database_.Run("INSERT INTO accounts VALUES (?, ?) ON CONFLICT DO UPDATE SET state = excluded.state",
                {account.info.deviceId, ToJson(account).dump()});
}

std::optional<std::string> Storage::FindLink(const SignInService& service, const std::string& externalId) {
  const auto row =
      database_.Run("SELECT device_id FROM links WHERE service = ? AND external_id = ?", {service.name, externalId});
  return row ? std::optional(row->columns[0]) : std::nullopt;
}

void Storage::AddLink(const SignInService& service, const std::string& externalId, const std::string& deviceId) {
  // A plain INSERT, so a pair of service and external id that is already linked breaks the primary
  // key instead of moving to another account. One account may have several links.
  database_.Run("INSERT INTO links VALUES (?, ?, ?)", {service.name, externalId, deviceId});
}

bool Storage::IsRedeemed(const std::string& token) {
  return database_.Run("SELECT 1 FROM redeemed_tokens WHERE token_hash = ?", {protocol::Hash(token)}).has_value();
}

void Storage::Redeem(const std::string& token) {
  // Stores the hash alone, never the token. A second insert of the same token breaks the primary
  // key, so IsRedeemed has to be asked first.
  database_.Run("INSERT INTO redeemed_tokens VALUES (?)", {protocol::Hash(token)});
}

std::optional<Replay> Storage::FindReplay(const std::string& caller, const std::string& requestId, Ticks now) {
  const auto row = database_.Run(
      "SELECT endpoint, device_id, stamp, object, hash_text FROM replays "
      "WHERE caller = ? AND request_id = ? AND answered >= ?",
      {caller, requestId, now - protocol::kReplayLifetime});
  if (!row) return std::nullopt;
  // The indexes follow the order of the SELECT. The hash text comes back as it was stored, not
  // computed again from the parsed object.
  return Replay{row->columns[0], row->columns[1], row->Integer(2), {ParseStored(row->columns[3]), row->columns[4]}};
}

// The last statement trims the caller's rows by a running total, newest first. Three answers of
// 100 KiB give totals of 100, 200 and 300, so the oldest goes. A newest answer of 300 KiB stays,
// being in place 1, but puts every older one over the limit.
void Storage::SaveReplay(const std::string& caller, const std::string& requestId, const Replay& replay, Ticks now) {
  // An occasional scan is cheaper than an index that every call would have to write.
  if (std::abs(now - lastPurge_) >= kPurgeInterval) {
    // The distance is taken without its sign, so a clock set back by an hour or more also leads to
    // a purge instead of holding it off. The limit is the one in FindReplay: a row exactly a
    // lifetime old is still found, and is not deleted.
    database_.Run("DELETE FROM replays WHERE answered < ?", {now - protocol::kReplayLifetime});
    lastPurge_ = now;
  }
  const std::string object = replay.payload.object.dump();
  // Measured on the very text that is stored, and kept in a column so that the trimming below can
  // add up sizes without reading the answers.
  const auto size = static_cast<std::int64_t>(object.size() + replay.payload.text.size());
  // REPLACE deletes an earlier row of the same request and inserts a new one with a new rowid, so
  // a call answered again counts as the newest. An update in place would leave it at its old age,
  // open to being trimmed at once.
  database_.Run(
      "INSERT OR REPLACE INTO replays (caller, request_id, answered, endpoint, device_id, stamp, size, object, "
      "hash_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {caller, requestId, now, replay.endpoint, replay.deviceId, replay.stamp, size, object, replay.payload.text});
  // Oldest first out. A new row's rowid is above all others, so the rowid gives the order of answering whatever the
  // clock did.
  database_.Run(
      "DELETE FROM replays WHERE rowid IN (SELECT id FROM ("
      "  SELECT rowid AS id, row_number() OVER newest AS place, sum(size) OVER newest AS held"
      "  FROM replays WHERE caller = ? WINDOW newest AS (ORDER BY rowid DESC))"
      " WHERE place > 1 AND (place > ? OR held > ?))",
      {caller, kMaxReplaysPerCaller, kMaxReplayBytesPerCaller});
}

bool Storage::IsTakenCall(const std::string& key) {
  // The time is not looked at: a key counts as taken until ForgetTakenCallsBefore removes its row,
  // even past its until.
  return database_.Run("SELECT 1 FROM taken_calls WHERE key = ?", {key}).has_value();
}

bool Storage::TakeCall(const std::string& key, Ticks until) {
  // Asked before the write, since the upsert succeeds alike for a new key and a known one.
  // TakenCalls adds the result to its count.
  const bool isNew = !IsTakenCall(key);
  database_.Run("INSERT INTO taken_calls VALUES (?, ?) ON CONFLICT DO UPDATE SET until = max(until, excluded.until)",
                {key, until});
  return isNew;
}

// A row whose time equals the limit stays, as in the comparison by which TakenCalls drops its keys
// in memory.
void Storage::ForgetTakenCallsBefore(Ticks time) { database_.Run("DELETE FROM taken_calls WHERE until < ?", {time}); }

Ticks Storage::LatestTakenCallUntil() {
  // max over an empty table still gives one row, holding NULL, which coalesce turns into 0.
  return database_.Run("SELECT coalesce(max(until), 0) FROM taken_calls").value().Integer(0);
}

std::int64_t Storage::CountTakenCalls() { return database_.Run("SELECT count(*) FROM taken_calls").value().Integer(0); }

// A throw may come after entries earlier in the map were written, so the caller's transaction must
// not be committed then. A file that the map lacks keeps its row, and is held to that version if
// it returns.
void Storage::RecordContentVersions(const std::map<std::string, int>& versions) {
  for (const auto& [file, version] : versions) {
    const auto served = database_.Run("SELECT version FROM content_versions WHERE file = ?", {file});
    // An unchanged version costs a read and no write. With 7 served before, 7 is skipped, 6 throws
    // and 8 is recorded.
    if (served && served->Integer(0) == version) continue;
    if (served && served->Integer(0) > version) {
      throw std::runtime_error(fmt::format("The content pack is too old: {} has version {}, but {} was served before",
                                           file, version, served->Integer(0)));
    }
    database_.Run("INSERT OR REPLACE INTO content_versions VALUES (?, ?)", {file, version});
  }
}

}  // namespace fk::server
