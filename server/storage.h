#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/account.h"
#include "server/database.h"

namespace fk::server {

// An answer's theObject, and its hash text.
struct Payload {
  Json object;
  std::string text;
};

// What a call answered, kept so that a resend gets the same without being applied again.
struct Replay {
  std::string endpoint;
  // The account that answered, which for a login need not be the caller's.
  std::string deviceId;
  Ticks stamp = 0;
  Payload payload;
};

// An account whose stored text cannot be read, though the file is sound. The text names the file and the account, and
// quotes nothing of the record.
struct DamagedAccount : std::runtime_error {
  using runtime_error::runtime_error;
};

// Everything that the backend remembers. For one thread at a time, inside a transaction from Begin.
class Storage {
 public:
  static constexpr char kFileName[] = "backend.sqlite";

  // Throws std::runtime_error, and leaves the file alone, if it is damaged, foreign or of a newer schema.
  explicit Storage(const std::filesystem::path& folder);

  Database::Transaction Begin() { return Database::Transaction(database_); }
  const std::filesystem::path& file() const { return file_; }

  // Throws DamagedAccount for a record that cannot be read, and leaves it as it is.
  std::optional<Account> FindAccount(const std::optional<std::string>& deviceId);
  void Save(const Account& account);

  // The deviceId of the account that an external id belongs to.
  std::optional<std::string> FindLink(const SignInService& service, const std::string& externalId);
  void AddLink(const SignInService& service, const std::string& externalId, const std::string& deviceId);

  // Purchase tokens and advert ids count once, whichever account shows them.
  bool IsRedeemed(const std::string& token);
  void Redeem(const std::string& token);

  // A replay is kept under the deviceId that the caller sent, and found only under that one again. Of one caller's
  // replays the newest is always kept, and older ones only within a count and a size, for at most a week.
  std::optional<Replay> FindReplay(const std::string& caller, const std::string& requestId, Ticks now);
  void SaveReplay(const std::string& caller, const std::string& requestId, const Replay& replay, Ticks now);

  // Signed calls that were applied, under a key of TakenCalls, until a time; forgetting them is up to TakenCalls.
  bool IsTakenCall(const std::string& key);
  // Keeps the later time of the two for a key that is there already. True for a new key.
  bool TakeCall(const std::string& key, Ticks until);
  void ForgetTakenCallsBefore(Ticks time);
  std::int64_t CountTakenCalls();
  // The latest time until which a call is kept, or 0.
  Ticks LatestTakenCallUntil();

  // Throws if a list's version is below one served before: games that hold the later one might never let go of it.
  void RecordContentVersions(const std::map<std::string, int>& versions);

 private:
  std::filesystem::path file_;
  Database database_;
  Ticks lastPurge_ = 0;
};

}  // namespace fk::server
