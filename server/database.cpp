/*
 * Runs SQL over one SQLite connection. Run fetches a statement from a cache keyed by its text,
 * binds the parameters, steps it once and copies the first row out as strings. Transaction sends
 * its BEGIN and COMMIT through the same path, while Check turns bad result codes into exceptions.
 */
#include "server/database.h"

#include <stdexcept>

#include <sqlite3.h>

namespace fk::server {
namespace {

// How long to wait for another process that has the file open.
constexpr int kBusyTimeoutMilliseconds = 2000;

}  // namespace

Database::Transaction::Transaction(Database& database) : database_(database) { database_.Run("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  sqlite3* connection = database_.connection_.get();
  // Autocommit is off only inside an open transaction, so nothing happens after a commit. The
  // result is ignored because a destructor must not throw.
  if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }
void Database::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Database::Database(const std::filesystem::path& file) {
  sqlite3* connection = nullptr;
  const int result = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Stored before the check, since SQLite usually gives a connection even when opening fails:
  // Check reads its message and Closer frees it.
  connection_.reset(connection);
  Check(result);
  // Otherwise closing the last connection could write a leftover WAL into the file.
  Check(sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
  Check(sqlite3_busy_timeout(connection, kBusyTimeoutMilliseconds));
}

void Database::EnableDurableWrites() {
  Check(sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr));
  RunScript("PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL");
}

std::optional<Database::Row> Database::Run(std::string_view sql, std::initializer_list<Parameter> parameters) {
  sqlite3_stmt* statement = Prepare(sql);
  // Resets on exceptions too, so the cached statement can be bound again and holds no lock.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAtExit(statement, sqlite3_reset);
  for (int index = 1; const Parameter& parameter : parameters) {
    if (const auto* text = std::get_if<std::string_view>(&parameter)) {
      Check(sqlite3_bind_text64(statement, index++, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    } else {
      Check(sqlite3_bind_int64(statement, index++, std::get<std::int64_t>(parameter)));
    }
  }

  const int result = sqlite3_step(statement);
  if (result == SQLITE_DONE) return std::nullopt;
  if (result != SQLITE_ROW) Check(result);
  Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    // A NULL column becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    row.columns.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
  }
  return row;
}

void Database::RunScript(const std::string& sql) {
  Check(sqlite3_exec(connection_.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

void Database::Check(int result) const {
  if (result != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(connection_.get()));
}

sqlite3_stmt* Database::Prepare(std::string_view sql) {
  if (const auto found = statements_.find(sql); found != statements_.end()) return found->second.get();
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(connection_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
  // The key is a copy, as the caller's text may not last.
  statements_[std::string(sql)].reset(statement);
  return statement;
}

}  // namespace fk::server
