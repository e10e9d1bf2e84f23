#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fk::server {

// One connection to an SQLite file, for one thread at a time. Every failure throws std::runtime_error.
class Database {
 public:
  using Parameter = std::variant<std::int64_t, std::string_view>;

  struct Row {
    std::vector<std::string> columns;
    std::int64_t Integer(std::size_t column) const { return std::stoll(columns.at(column)); }
  };

  // Rolls back unless it was committed.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit() { database_.Run("COMMIT"); }

   private:
    Database& database_;
  };

  // Opening and reading leave the file as it is, so that it can be judged first.
  explicit Database(const std::filesystem::path& file);
  // From here on a commit is on the disk when it returns.
  void EnableDurableWrites();

  // Runs one statement, which is prepared only once, and gives its first row.
  std::optional<Row> Run(std::string_view sql, std::initializer_list<Parameter> parameters = {});
  void RunScript(const std::string& sql);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  void Check(int result) const;
  sqlite3_stmt* Prepare(std::string_view sql);

  std::unique_ptr<sqlite3, Closer> connection_;
  std::map<std::string, std::unique_ptr<sqlite3_stmt, Closer>, std::less<>> statements_;
};

}  // namespace fk::server
