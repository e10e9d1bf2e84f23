#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "backend/azure_web_app.h"
#include "backend/payloads.h"
#include "engine/delegate.h"
#include "engine/routine.h"

namespace fk {

struct BackendAnswer;
struct BackendCall;
struct OwnedMonsterUpdate;
template <class T>
class Request;
template <class T>
class Response;

// The game's one way to its backend, with an operation for each endpoint. Calls go out one at a time, in the order in
// which they were made, and each is resent under its own id until it succeeds, so the backend applies it once. While
// the connection is down they wait. One that has waited almost as long as the backend keeps answers is not resent:
// the account is fetched instead. A busy backend is asked again, after longer and longer pauses, for as long as it is
// busy. Callers hear only of successes: the third failure in a row ends in the fatal dialog, as at once does a refusal
// of the game's secret or an answer that is not its own backend's, and neither that call nor one that is answered with
// an order to reload ever calls back.
class BackendAPI : public Object {
 public:
  enum class ValidationResult { Undefined = 0, Valid = 1, BadHash = -1, BadTime = -2 };

  // Runs on the main thread, and may be empty. The payload is never null unless an operation says so.
  template <class T>
  using Callback = Delegate<void(std::shared_ptr<T>)>;
  using ConsumableItems = ListWithVersion<Tuple<int, int, int>>;
  using MonsterData = std::optional<Tuple<int, Ticks>>;

  static constexpr int MAX_ERRORS = 3;

  static BackendAPI& instance();
  BackendAPI();

  // "https://host/api/v23/". Throws std::invalid_argument for plain HTTP to anywhere but this machine.
  static std::string AzureEndPoint();

  // The catalogues and opponents.
  void GetGeneralData(int monstersVersion, int abilitiesVersion, int otherItemsVersion, int itemsVersion,
                      int recipesVersion, int storeOffersVersion, int dailyOffersVersion, int allChallengesVersion,
                      Ticks prevUserDataUpdateTimestamp, Callback<GeneralDataResponse> callback);
  // May answer with null.
  void GetOpponentMonster(int level, Callback<OwnedMonster> callback);

  // The account.
  void GetUserData(const UserDataChange& userDataBase, Callback<UserDataResponse> callback);
  void UpdateUserData(const UserDataChange& userDataToChange, Callback<SimpleResponse> callback);
  // The monster is the reward; 0 for coins.
  void SetRated(int monsterId, Callback<SimpleResponse> callback);
  void AddUserCurrencies(int currency1, int currency2, Callback<CurrenciesWithMessage> callback);
  void BuyItem(const fk::BuyItem& whatToBuy, Callback<CurrenciesWithMessage> callback);
  void AddSlots(int count, Callback<SimpleResponse> callback);

  // Monsters.
  void AddFirstUserOwnedMonster(int monsterId, const std::string& displayName, Callback<SimpleResponse> callback);
  void AddUserDiscoveredMonster(int monsterId, Callback<SimpleResponse> callback);
  void UpdateUserOwnedMonster(const OwnedMonsterUpdate& update, Callback<CurrenciesWithMessage> callback);
  void RemoveUserOwnedMonster(int monsterId, Callback<SimpleResponse> callback);

  // Items.
  void CraftItemFromRecipe(int recipeId, bool buyRemaining, Callback<CurrenciesWithMessage> callback);
  void AddConsumableItems(const ConsumableItems& consumableItems, Callback<SimpleResponse> callback);
  void UseConsumableItem(int itemId, int itemType, int buyForCurrency, const MonsterData& monsterData,
                         Callback<CurrenciesWithMessage> callback);

  // Fights and challenges.
  void EndFight(bool playerWon, FightType fightType, Callback<SimpleResponse> callback);
  // May answer with null.
  void UpdateChallenges(const UserChallenges& userChallenges, Callback<UserChallenges> callback);

  // Whether the store may hold a change that the backend has not: a call is unanswered, or one was abandoned since the
  // last merge. A save written meanwhile must make the next start fetch the account. Asking creates nothing.
  static bool HasUnconfirmedCalls();
  void OnUserDataMerged() { abandonedSinceMerge_ = false; }
  bool isIdle() const { return calls_.empty(); }
  // What the queue waits for, in words, for a test that finds it stuck.
  std::string Describe() const;

  // Defined in backend/envelopes.h.
  template <class T>
  static ValidationResult IsValid(const Response<T>& response);

  // Failures of any calls since the last checked success.
  int errorCount = 0;
  qrvPlugin::AzureServices::AzureWebApp azureWebApp;

 private:
  // `check`: whether the answer's hash and age are tested. A resend always is.
  template <class Payload, class Answer>
  void BackendCallWithRetry(Request<Payload> request, std::string endpoint, Callback<Answer> callback, bool check);
  void Enqueue(std::shared_ptr<BackendCall> call);

  // Each of these deals with the first call in the queue.
  void SendNext();
  void HandleAnswer(const BackendAnswer& answer);
  void Succeed(const BackendAnswer& answer);
  void Fail(bool clockIsOff);
  void Reload();
  void GiveUpOldCall();
  void Abandon();
  void DropFirst();
  void Resend();
  void WaitWhileBusy();
  void ResyncClock();
  Routine ProbeThenResend();

  std::deque<std::shared_ptr<BackendCall>> calls_;
  // The first call is on its way, or waits to be resent.
  bool busy_ = false;
  bool abandonedSinceMerge_ = false;
  // Before the next question to a backend that is busy; 0 while it is not.
  float busyPauseSeconds_ = 0;
};

}  // namespace fk
