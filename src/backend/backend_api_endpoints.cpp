/*
 * Turns each operation into a call for the queue. An operation wraps its arguments in a Request
 * and names its endpoint, and BackendCallWithRetry builds a BackendCall from them and enqueues it.
 * The queue decides when the call's post runs, and may run it several times. Each reply passes
 * through ToBackendAnswer, which hides the payload's type behind two closures, so the retry logic
 * needs no templates. The caller's callback is reached only through deliver, once the queue has
 * accepted the answer.
 */
#include <concepts>

#include "backend/backend_api.h"
#include "backend/backend_call.h"
#include "backend/envelopes.h"
#include "records/owned_monster.h"
#include "records/user_challenges.h"

namespace fk {
namespace {

using qrvPlugin::AzureServices::AzureResponse;

// The choice holds for the first send only: Resend and ResyncClock turn the check on. The success
// of an unchecked call also leaves errorCount as it was.
constexpr bool kChecked = true;
constexpr bool kUnchecked = false;

// The callers of these two provide for an answer without a payload. For all others it is a failure.
template <class Answer>
constexpr bool kMayBeAbsent = std::same_as<Answer, OwnedMonster> || std::same_as<Answer, UserChallenges>;

template <class Answer>
BackendAnswer ToBackendAnswer(const AzureResponse<Response<std::shared_ptr<Answer>>>& response,
                              const BackendAPI::Callback<Answer>& callback) {
  BackendAnswer answer;
  answer.status = response;
  // Both closures stay empty here, so hasData must be tested before either is called, as
  // HandleAnswer does.
  if (!response.ResponseData) return answer;

  const auto& envelope = *response.ResponseData;
  answer.hasData = true;
  answer.prevUpdateTimestamp = envelope.prevUpdateTimestamp;
  // A null payload from BuyItem counts as a failure and is retried, so that callback may
  // dereference its argument untested. A null from GetOpponentMonster is passed on.
  answer.lacksPayload = !envelope.theObject && !kMayBeAbsent<Answer>;
  // The closures own copies, because SendNext puts the answer into an event that is handled after
  // this response may be gone.
  answer.validate = [envelope] { return BackendAPI::IsValid(envelope); };
  answer.deliver = [callback, payload = envelope.theObject] { callback(payload); };
  return answer;
}

}  // namespace

template <class Payload, class Answer>
void BackendAPI::BackendCallWithRetry(Request<Payload> request, std::string endpoint, Callback<Answer> callback,
                                      bool check) {
  using Envelope = Response<std::shared_ptr<Answer>>;
  const auto call = std::make_shared<BackendCall>();
  call->endpoint = std::move(endpoint);
  call->check = check;
  // Runs for each send. The call comes in as an argument: capturing the shared pointer in its own
  // post would make a cycle that never frees it. The request id is the same each time, which lets
  // the backend recognise a repeat.
  call->post = [this, request, callback](const BackendCall& sent, Delegate<void(BackendAnswer)> onAnswer) mutable {
    // Must precede Post. A call that waited ten minutes for a connection would otherwise carry a
    // stamp ten minutes old, and the backend refuses one more than a minute off.
    request.UpdateHash();
    azureWebApp.Post<Envelope>(request, sent.endpoint, sent.requestId, [=](const AzureResponse<Envelope>& response) {
      onAnswer(ToBackendAnswer<Answer>(response, callback));
    });
  };
  // Comes last, since an idle queue runs post within this very line.
  Enqueue(call);
}

// ResyncClock asks through this while the clock is off, when a test of the answer's age could
// fail. It also counts on the new call joining the back of the queue, from where it rotates it to
// the front.
void BackendAPI::GetGeneralData(int monstersVersion, int abilitiesVersion, int otherItemsVersion, int itemsVersion,
                                int recipesVersion, int storeOffersVersion, int dailyOffersVersion,
                                int allChallengesVersion, Ticks prevUserDataUpdateTimestamp,
                                Callback<GeneralDataResponse> callback) {
  const GeneralDataRequest versions(monstersVersion, abilitiesVersion, otherItemsVersion, itemsVersion, recipesVersion,
                                    storeOffersVersion, dailyOffersVersion, allChallengesVersion,
                                    prevUserDataUpdateTimestamp);
  BackendCallWithRetry(Request(versions), "General/GetGeneralData", callback, kUnchecked);
}

void BackendAPI::GetOpponentMonster(int level, Callback<OwnedMonster> callback) {
  BackendCallWithRetry(Request(level), "General/GetOpponentMonster", callback, kUnchecked);
}

void BackendAPI::GetUserData(const UserDataChange& userDataBase, Callback<UserDataResponse> callback) {
  UserInfoUpdateRequest query{userDataBase};
  // Works on a copy, so the caller's change keeps its progress while the fetch carries none.
  query.tutorialProgress.reset();
  // This text must equal kFetchEndpoint. Succeed compares the two to let a fetched stamp replace a
  // later one: with 900 held and 700 fetched, a mismatch would keep 900.
  BackendCallWithRetry(Request(query), "User/GetUserData", callback, kChecked);
}

void BackendAPI::UpdateUserData(const UserDataChange& userDataToChange, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(UserInfoUpdateRequest{userDataToChange}), "User/UpdateUserData", callback, kChecked);
}

void BackendAPI::SetRated(int monsterId, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(monsterId), "User/SetRated", callback, kUnchecked);
}

void BackendAPI::AddUserCurrencies(int currency1, int currency2, Callback<CurrenciesWithMessage> callback) {
  // The request has the same type as the answer, with the word in its third member.
  const CurrenciesWithMessage amounts{currency1, currency2, "add"};
  BackendCallWithRetry(Request(amounts), "User/AddUserCurrencies", callback, kChecked);
}

void BackendAPI::BuyItem(const fk::BuyItem& whatToBuy, Callback<CurrenciesWithMessage> callback) {
  BackendCallWithRetry(Request(whatToBuy), "User/BuyItem", callback, kChecked);
}

void BackendAPI::AddSlots(int count, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(count), "User/AddSlots", callback, kChecked);
}

void BackendAPI::AddFirstUserOwnedMonster(int monsterId, const std::string& displayName,
                                          Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(Tuple(monsterId, displayName)), "User/AddFirstUserOwnedMonster", callback, kChecked);
}

void BackendAPI::AddUserDiscoveredMonster(int monsterId, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(DiscoveredMonster(monsterId)), "User/AddUserDiscoveredMonster", callback, kChecked);
}

void BackendAPI::UpdateUserOwnedMonster(const OwnedMonsterUpdate& update, Callback<CurrenciesWithMessage> callback) {
  BackendCallWithRetry(Request(update), "User/UpdateUserOwnedMonster", callback, kChecked);
}

void BackendAPI::RemoveUserOwnedMonster(int monsterId, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(monsterId), "User/RemoveUserOwnedMonster", callback, kChecked);
}

void BackendAPI::CraftItemFromRecipe(int recipeId, bool buyRemaining, Callback<CurrenciesWithMessage> callback) {
  BackendCallWithRetry(Request(Tuple(recipeId, buyRemaining)), "User/CraftItemFromRecipe", callback, kChecked);
}

void BackendAPI::AddConsumableItems(const ConsumableItems& consumableItems, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(consumableItems), "User/AddConsumableItems", callback, kChecked);
}

void BackendAPI::UseConsumableItem(int itemId, int itemType, int buyForCurrency, const MonsterData& monsterData,
                                   Callback<CurrenciesWithMessage> callback) {
  // An empty monsterData still takes the fourth place, so the tuple's type is the same with or
  // without a monster.
  const Tuple use(itemId, itemType, buyForCurrency, monsterData);
  BackendCallWithRetry(Request(use), "User/UseConsumableItem", callback, kChecked);
}

void BackendAPI::EndFight(bool playerWon, FightType fightType, Callback<SimpleResponse> callback) {
  BackendCallWithRetry(Request(EndFightInfo{playerWon, fightType}), "User/EndFight", callback, kChecked);
}

void BackendAPI::UpdateChallenges(const UserChallenges& userChallenges, Callback<UserChallenges> callback) {
  // An answer without a payload must still pass the check of hash and age before the callback gets
  // its null.
  BackendCallWithRetry(Request(userChallenges), "User/UpdateChallenges", callback, kChecked);
}

}  // namespace fk
