#include "backend/backend_api.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "app/driver/account_plan.h"
#include "app/driver/agreement.h"
#include "backend/backend_calls.h"

#include "backend/envelopes.h"
#include "backend/internet_connection_handler.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/http.h"
#include "engine/singleton.h"
#include "protocol/call_signature.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using server::Fault;
using testing::ElementsAre;
using testing::IsEmpty;

class BackendClient : public GameTest {
 protected:
  BackendClient() {
    LaunchAsPlayer();
    DialogsManager::instance().HideAllDialogs();
    startCoins = store().currency1.intValue();
  }

  static BackendAPI& api() { return BackendAPI::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static size_t OpenDialogs() { return DialogsManager::instance().activeDialogs().size(); }

  void AddCoins(int amount) {
    api().AddUserCurrencies(amount, 0, [this](auto answer) { gains.push_back(answer->currency1 - startCoins); });
  }
  void Settle() {
    ASSERT_TRUE(StepUntil([] { return api().isIdle(); }));
  }
  void ExpectText(const char* key) { Play(fmt::format("wait \"{}\"", Translate(key))); }

  // Answers API calls from a list, in place of the backend.
  void Script(std::deque<HttpResponse> answers) {
    Http::SetTransport([this, answers](const HttpCall& call, const Http::Answer& answer) mutable {
      if (!call.body) return answer({200, "Microsoft NCSI", "", false});
      ASSERT_FALSE(answers.empty()) << call.url;
      sent.push_back(call);
      answer(answers.front());
      answers.pop_front();
    });
  }
  void Script(const std::deque<std::string>& bodies) {
    std::deque<HttpResponse> answers;
    for (const std::string& body : bodies) answers.push_back({200, body, "", false});
    Script(std::move(answers));
  }
  static std::string Ok(Ticks stamp = 1) { return ToJson(Response(SimpleResponse{"ok"}, stamp)); }
  static std::string Altered() {
    Response answer(SimpleResponse{"ok"});
    answer.hash = "x";
    return ToJson(answer);
  }

  int startCoins = 0;
  // The backend's totals, as answered, less the coins at the start.
  std::vector<int> gains;
  std::vector<HttpCall> sent;
};

TEST_F(BackendClient, AppliesEachCallOnceAndInOrderWhateverGoesWrong) {
  for (const Fault fault : {Fault::ServerError, Fault::Rubbish, Fault::Lose}) {
    backend().faults().Inject("AddUserCurrencies", fault, 2);
    AddCoins(1);
    AddCoins(10);
    Settle();
    EXPECT_EQ(api().errorCount, 0);
  }
  EXPECT_THAT(gains, ElementsAre(1, 11, 12, 22, 23, 33));
  EXPECT_EQ(OpenDialogs(), 0u);
  EXPECT_FALSE(BackendAPI::HasUnconfirmedCalls());
}

// The backend keeps only an account's newest answers, so a resend must come before any call behind it.
TEST_F(BackendClient, ResendsALostCallBeforeSendingTheCallsBehindIt) {
  backend().faults().Inject("AddUserCurrencies", Fault::Lose);
  for (int call = 0; call < 20; ++call) AddCoins(1);
  Settle();
  EXPECT_EQ(gains.size(), 20u);
  EXPECT_EQ(gains.back(), 20) << "each applied once";
}

TEST_F(BackendClient, GivesUpAtTheThirdFailureWithOneFatalDialog) {
  backend().faults().Inject("AddUserCurrencies", Fault::ServerError, 4);
  AddCoins(1);
  AddCoins(1);
  Settle();
  EXPECT_THAT(gains, IsEmpty());
  EXPECT_EQ(OpenDialogs(), 1u);
  ExpectText("DIALOG_BACKEND_FAIL_TITLE");
  EXPECT_TRUE(BackendAPI::HasUnconfirmedCalls());
}

// A flood of other callers fills the backend's queue, and it answers "busy" without applying the call. That passes.
TEST_F(BackendClient, WaitsOutABusyBackendWithoutCountingItAsAFailure) {
  // Two failures with busy answers between them are still two failures, not three.
  std::vector<int> statuses(10, 503);
  statuses.insert(statuses.end(), {200, 500, 503, 503, 503, 500, 503, 503, 200});
  std::vector<float> sendTimes;
  Http::SetTransport([&](const HttpCall& call, const Http::Answer& answer) {
    if (!call.body) return answer({200, "Microsoft NCSI", "", false});
    const int status = statuses.at(sendTimes.size());
    sendTimes.push_back(Time::unscaled());
    // Made when it is sent, or the pauses would make it look stale.
    answer({status, status == 200 ? Ok() : status == 503 ? "busy" : "", "", false});
  });
  int done = 0;
  api().AddSlots(1, [&done] { ++done; });
  api().AddSlots(1, [&done] { ++done; });
  Settle();
  EXPECT_EQ(done, 2);
  ASSERT_EQ(sendTimes.size(), statuses.size());
  EXPECT_EQ(OpenDialogs(), 0u);
  EXPECT_EQ(api().errorCount, 0);
  EXPECT_TRUE(Logged("the backend is busy"));

  // The pauses grow from half a second, and stop growing at a few seconds.
  std::vector<float> pauses;
  for (std::size_t send = 1; send <= 10; ++send) pauses.push_back(sendTimes[send] - sendTimes[send - 1]);
  EXPECT_NEAR(pauses.front(), 0.5, 0.1);
  // Within a frame.
  for (std::size_t pause = 1; pause < pauses.size(); ++pause) EXPECT_GT(pauses[pause], pauses[pause - 1] - 0.05);
  EXPECT_NEAR(pauses.back(), pauses[pauses.size() - 2], 0.1);
  EXPECT_LT(pauses.back(), 10);
}

// Waiting mends neither a backend that cannot verify the game's calls nor a stranger at the backend's address, and
// neither is "Server trouble" that passes in a few minutes.
class RefusingBackend : public BackendClient {
 protected:
  // Two calls meet the answer; each is sent once, and the player reads the dialog with those texts and can only quit.
  void ExpectTheEndOfTheGame(HttpResponse answer, const std::string& dialog) {
    Script({answer, answer});
    api().AddSlots(1, [] { ADD_FAILURE(); });
    api().AddSlots(2, [] { ADD_FAILURE(); });
    Settle();
    EXPECT_EQ(sent.size(), 2u) << "neither is sent again";
    EXPECT_EQ(OpenDialogs(), 1u);
    ExpectText((dialog + "_TITLE").c_str());
    Play(fmt::format("expect \"{}\"", Translate(dialog + "_TEXT")));
    Play(fmt::format("expect not \"{}\"", Translate("DIALOG_BACKEND_FAIL_TEXT")));
    EXPECT_TRUE(BackendAPI::HasUnconfirmedCalls());
    TapKey(Key::Escape);
    EXPECT_TRUE(Application::isQuitting());
  }

  // A backend on a port, whose answers the game checks for its signature.
  void OnAPort() {
    api().azureWebApp.azureEndPoint = "http://127.0.0.1:9/api/v23/";
    api().azureWebApp.secret = std::string(64, 'a');
  }
};

TEST_F(RefusingBackend, AWrongSecretEndsTheGameWithAMessageThatSaysWhatToCheck) {
  OnAPort();
  // The backend cannot sign its refusal with a secret that the game does not hold.
  ExpectTheEndOfTheGame({403, protocol::kWrongSignature, "", false}, "DIALOG_WRONG_SECRET");
  EXPECT_TRUE(Logged("not signed by the backend"));
}

// The secret is right there; the two clocks are what disagree, and the player is told to look at those.
TEST_F(RefusingBackend, ACallRefusedForItsTimeEndsTheGameNamingTheClockNotTheSecret) {
  OnAPort();
  ExpectTheEndOfTheGame({403, protocol::kCallTimeOff, "", false}, "DIALOG_CALL_TIME_OFF");
  Play(fmt::format("expect not \"{}\"", Translate("DIALOG_WRONG_SECRET_TITLE")));
  EXPECT_TRUE(Logged("the backend's clock and this machine's are too far apart"));
}

TEST_F(RefusingBackend, AnAnswerThatTheBackendDidNotSignEndsTheGameUnused) {
  OnAPort();
  ExpectTheEndOfTheGame({200, Ok(), "", false}, "DIALOG_NOT_OWN_BACKEND");
  EXPECT_TRUE(Logged("not signed by the backend"));
}

// A stranger on the port, or a backend that stays full, answers "busy" for ever. The game goes on asking; after 20 s
// of nothing else the player is told so, by a note that blocks nothing, and the note goes with the first other answer.
TEST_F(BackendClient, TellsThePlayerOfABackendThatStaysBusyUntilItAnswers) {
  std::deque<int> statuses;
  bool busyForEver = true;
  Http::SetTransport([&](const HttpCall& call, const Http::Answer& answer) {
    if (!call.body) return answer({200, "Microsoft NCSI", "", false});
    const int status = !statuses.empty() ? statuses.front() : busyForEver ? 503 : 200;
    if (!statuses.empty()) statuses.pop_front();
    answer({status, status == 200 ? Ok() : status == 503 ? "busy" : "", "", false});
  });
  const std::string note = fmt::format("\"{}\"", Translate("SERVER_BUSY_NOTE"));
  int done = 0;
  // A failure between the busy answers starts the count again.
  statuses = {503, 503, 503, 503, 503, 503, 500};
  api().AddSlots(1, [&done] { ++done; });
  // The 500 comes at 15.5 s, and the count begins again half a second later.
  StepSeconds(19);
  Play("expect not " + note);
  StepSeconds(14);
  Play("expect not " + note);
  StepSeconds(4);
  Play("expect " + note);
  EXPECT_EQ(OpenDialogs(), 0u) << "a note, not a dialog";
  Play("tap Fight\nwait screen fightTypeSelect\nexpect " + note);
  EXPECT_EQ(done, 0);

  busyForEver = false;
  Settle();
  Step(1);
  Play("expect not " + note);
  EXPECT_EQ(done, 1);
}

TEST_F(BackendClient, KeepsCallsWhileOfflineAndSendsThemWhenTheConnectionReturns) {
  backend().Stop();
  AddCoins(1);
  StepSeconds(1);
  AddCoins(10);
  // Longer than the backend accepts a time stamp for.
  Singleton<Clock>().Move(5 * kTicksPerMinute);
  StepSeconds(6);
  EXPECT_EQ(api().errorCount, 0);
  EXPECT_EQ(OpenDialogs(), 1u);
  ExpectText("DIALOG_NO_INTERNET_TITLE");

  backend().Start();
  Settle();
  EXPECT_THAT(gains, ElementsAre(1, 11));
  EXPECT_EQ(OpenDialogs(), 0u);
}

// The backend forgets a call's answer after a week. Until shortly before, a resend gets the answer; after that, the
// account is fetched in its place. The box is paid for once either way.
TEST_F(BackendClient, ResendsACallOnlyWhileTheBackendKeepsItsAnswer) {
  AdvanceAccount({.coins = 5000, .mutagens = 100}, [this] { Step(); });
  const auto backendSlots = [this] {
    const auto account = nlohmann::json::parse(backend().AccountJson(*store().userInfo->deviceId).value());
    return account["info"]["cookieSlots"].get<int>();
  };
  for (const int days : {6, 7}) {
    SCOPED_TRACE(fmt::format("{} days", days));
    const int before = backendSlots();
    std::vector<std::string> words;
    backend().faults().Inject("BuyItem", Fault::Lose);
    BackendCalls::instance().BuyInventorySlot(ItemBoxType::CookieBox, [&words](auto word) { words.push_back(word); });
    // The answer is lost, and the game goes to sleep before it can resend.
    ASSERT_TRUE(StepUntil([] { return api().errorCount == 1; }));
    Singleton<Clock>().Move(days * kTicksPerDay);
    ASSERT_TRUE(StepUntil([] { return api().isIdle() && !store().isLoadingInfo(); }));

    EXPECT_EQ(backendSlots(), before + 2);
    EXPECT_EQ(words, days == 6 ? std::vector<std::string>{""} : std::vector<std::string>{});
    EXPECT_EQ(Logged("fetched in its place"), days == 7);
    EXPECT_THAT(FindDisagreements(), IsEmpty());
    DialogsManager::instance().HideAllDialogs();
  }
}

TEST_F(BackendClient, ResynchronisesAClockThatIsOff) {
  // Thirty seconds only makes answers look stale; an hour has the backend refuse the request.
  for (const Ticks skew : {30 * kTicksPerSecond, kTicksPerHour, -3 * kTicksPerHour}) {
    Singleton<Clock>().Skew(skew);
    AddCoins(1);
    Settle();
    EXPECT_NEAR(ToSeconds(TimeDelta::timeDelta() + Singleton<Clock>().skew()), 0, 1);
  }
  EXPECT_THAT(gains, ElementsAre(1, 2, 3));
}

TEST_F(BackendClient, AFailedResyncGivesUpItsCallButNotTheNext) {
  Singleton<Clock>().Skew(kTicksPerHour);
  backend().faults().Inject("GetGeneralData", Fault::ServerError, 2);
  AddCoins(1);
  bool answered = false;
  api().GetOpponentMonster(1, [&answered] { answered = true; });
  Settle();
  EXPECT_THAT(gains, IsEmpty());
  EXPECT_TRUE(answered);
}

TEST_F(BackendClient, QuittingBeforeAnAnswerMakesTheNextStartFetchTheAccount) {
  Http::SetNetworkOn(false);
  store().currency1.SetIntValue(startCoins + 100);
  AddCoins(100);
  Step(10);
  Relaunch();
  EXPECT_EQ(store().currency1.intValue(), startCoins);
}

TEST_F(BackendClient, IgnoresTheAnswerForAStoreThatWasReplaced) {
  AddCoins(1);
  AllPersistentInfo::SaveToPlayerPrefs();
  AllPersistentInfo::NullifyInstance();
  const Ticks stamp = store().prevUserDataUpdateTimestamp;
  Settle();
  EXPECT_THAT(gains, IsEmpty());
  EXPECT_EQ(store().prevUserDataUpdateTimestamp, stamp);
}

TEST_F(BackendClient, NeverResendsUnderAnotherAccount) {
  Script({Altered()});
  api().AddSlots(1, [] { ADD_FAILURE(); });
  api().AddSlots(2, [] { ADD_FAILURE(); });
  Step(10);
  store().userInfo->deviceId = "someone else";
  Settle();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(BackendClient, ObeysTheOrderToReloadInPlaceOfCallingBack) {
  const std::string installation = std::exchange(store().deviceInstanceId, "another phone");
  api().GetUserData({}, nullptr);
  AddCoins(7);
  Settle();
  store().deviceInstanceId = installation;

  AddCoins(100);
  ASSERT_TRUE(StepUntil([] { return LoadingScreenManager::instance().visible(); }));
  ASSERT_TRUE(StepUntil([] { return !store().isLoadingInfo(); }));
  EXPECT_THAT(gains, ElementsAre(7));
  EXPECT_EQ(store().currency1.intValue(), startCoins + 7);
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(BackendAPI::HasUnconfirmedCalls());
}

TEST_F(BackendClient, ChecksAnUncheckedCallOnlyWhenItIsResent) {
  int answers = 0;
  Script({Altered(), "rubbish", Altered(), Ok()});
  api().SetRated(0, [&answers] { ++answers; });
  api().SetRated(0, [&answers] { ++answers; });
  Settle();
  EXPECT_EQ(answers, 2);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_NE(sent[0].options.headers, sent[1].options.headers);
  EXPECT_EQ(sent[1].options.headers, sent[3].options.headers);
  EXPECT_NE(sent[1].body, sent[3].body);
}

TEST_F(BackendClient, AnAnswerWithoutAPayloadFailsUnlessItsCallerProvidesForIt) {
  const std::string bare = ToJson(Response(std::shared_ptr<SimpleResponse>()));
  const Ticks stamp = store().prevUserDataUpdateTimestamp;
  std::vector<bool> hadPayload;
  const auto note = [&hadPayload](auto answer) { hadPayload.push_back(answer != nullptr); };
  Script({bare, bare, Ok(stamp - 1)});
  api().GetOpponentMonster(1, note);
  api().AddSlots(1, note);
  Settle();
  EXPECT_THAT(hadPayload, ElementsAre(false, true));
  EXPECT_EQ(store().prevUserDataUpdateTimestamp, stamp);
}

TEST_F(BackendClient, ACallbackThatThrowsDoesNotStallTheQueue) {
  api().AddSlots(1, [] { throw std::runtime_error("broken caller"); });
  AddCoins(1);
  Settle();
  EXPECT_TRUE(Logged("broken caller"));
  EXPECT_THAT(gains, ElementsAre(1));
}

using NoInternet = BackendClient;
using InternetConnectionHandler::HandleNoInternet;
using enum InternetConnectionHandler::HandleNoInternetType;

TEST_F(NoInternet, OnlyTheActionAfterAFightReplacesTheOneThatIsWaiting) {
  std::vector<std::string> ran;
  Http::SetNetworkOn(false);
  HandleNoInternet(OnActionCheck, [&ran] { ran.push_back("first"); });
  HandleNoInternet(AfterFightCheck, [&ran] { ran.push_back("after the fight"); });
  HandleNoInternet(OnActionCheck, [&ran] { ran.push_back("last"); });
  ExpectText("TO_MENU");
  StepSeconds(1);
  EXPECT_EQ(OpenDialogs(), 1u);

  Http::SetNetworkOn(true);
  StepSeconds(6);
  EXPECT_THAT(ran, ElementsAre("after the fight"));
  EXPECT_EQ(OpenDialogs(), 0u);
}

TEST_F(NoInternet, GoingToTheMenuGivesUpTheWaitingAction) {
  Http::SetNetworkOn(false);
  HandleNoInternet(AfterFightCheck, [] { ADD_FAILURE(); });
  StepSeconds(1);
  TapKey(Key::Escape);
  EXPECT_EQ(GlobalGameStateManager::instance().stateMessage, TStateMessage::ShowFightTypeSelectScreen);
  Http::SetNetworkOn(true);
  StepSeconds(6);
}

using FirstStartOffline = GameTest;

TEST_F(FirstStartOffline, CanOnlyBeQuit) {
  Http::SetNetworkOn(false);
  Scenes::Load("MenuScene");
  StepSeconds(1);
  Play(fmt::format("expect \"{}\"", Translate("QUIT")));
  TapKey(Key::Escape);
  EXPECT_TRUE(Application::isQuitting());
}

}  // namespace
}  // namespace fk
