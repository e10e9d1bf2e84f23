/*
 * Pins down what passes between the game and its backend: the text and JSON forms of payloads, the
 * hash and time checks of the envelopes around them, and the HTTP layer that carries them. The
 * envelope tests move a shared time delta to give an answer a chosen age. The transport tests put
 * a callback in place of the network, which keeps the outgoing call and replies with a prepared
 * response, and then step the engine until the caller's own callback has run.
 */
#include "backend/envelopes.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/http.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "protocol/call_signature.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using namespace qrvPlugin::AzureServices;
using enum BackendAPI::ValidationResult;

using Envelopes = EngineTest;

TEST_F(Envelopes, PayloadsHaveTheirWireForms) {
  const auto expectForms = [](const auto& payload, const char* text, const char* json) {
    EXPECT_EQ(payload.ToString(), text);
    EXPECT_EQ(ToJson(payload), json);
  };
  expectForms(UserInfoUpdateRequest{{.displayName = "Žygis"}}, ",,,Žygis,,", R"({"displayName":"Žygis"})");
  // The text has six fixed places, with email second, display name fourth and googlePlayId fifth,
  // and an unset member leaves its place blank. The JSON drops unset members instead. Tutorial
  // progress reaches only the JSON, as paramStr does for BuyItem below.
  expectForms(UserInfoUpdateRequest{{.googlePlayId = "g", .email = "e", .tutorialProgress = 3}}, ",e,,,g,",
              R"({"googlePlayId":"g","email":"e","tutorialProgress":3})");
  expectForms(BuyItem{"other", 2, 1, "x"}, "other,2,1", R"({"type":"other","id":2,"quantity":1,"paramStr":"x"})");
  expectForms(EndFightInfo{true, FightType::GPSPOISpot}, "True,GPSPOISpot", R"({"playerWon":true,"fightType":2})");
  expectForms(Tuple(7, 2, 0, BackendAPI::MonsterData()), "(7, 2, 0, )", R"({"Item1":7,"Item2":2,"Item3":0})");
  expectForms(Tuple(7, BackendAPI::MonsterData({12, 639'000'000'000'000'001})), "(7, (12, 639000000000000001))",
              R"({"Item1":7,"Item2":{"Item1":12,"Item2":639000000000000001}})");
  // An unset list and an empty one must stay distinct in both forms: "3," without an items key
  // against "3,items[0]" with an empty array.
  expectForms(ListWithVersion<int>{3}, "3,", R"({"version":3})");
  expectForms(ListWithVersion<int>{3, std::vector<int>()}, "3,items[0]", R"({"version":3,"items":[]})");
  EXPECT_EQ((ListWithToString<std::string>{"a", "b"}.ToString()), "[(a)(b)]");

  const GeneralDataRequest versions(1, 2, 3, 4, 5, 6, 7, 8, 9);
  // The seventh and ninth arguments do not enter the text, and neither does the two-hour
  // difference to UTC.
  EXPECT_EQ(versions.ToString(), "1,2,3,4,5,6,8");
  EXPECT_EQ(versions.localTimeToUTCTimeDelta, 2 * kTicksPerHour);
}

TEST_F(Envelopes, ARequestBeforeTheStoreIsLoadedNamesNoPlayer) {
  TimeDelta::SetTimeDelta(5);
  Request request(5);
  // The delta of 5 ticks set above is added to the clock's time, so the request must carry the
  // corrected time and not the plain one. The same stamp goes into the hashed text.
  const Ticks stamp = WallClock::UtcNow().ticks + 5;
  const std::string text = fmt::format(",23,Android,{},5,,NotSandboxed", stamp);
  EXPECT_EQ(nlohmann::json::parse(ToJson(request)), (nlohmann::json{{"theObject", 5},
                                                                    {"timestamp", stamp},
                                                                    {"hash", protocol::Hash(text)},
                                                                    {"clientVersion", 23},
                                                                    {"clientPlatform", "Android"},
                                                                    {"sandbox", "NotSandboxed"}}));
}

TEST_F(Envelopes, AnAnswerIsValidForTenSecondsAndFromTheFuture) {
  Response answer(SimpleResponse{"ok"});
  // The answer keeps the time it was made, and moving the delta forward by `age` makes it that
  // much older without stepping the clock.
  const auto verdictAtAge = [&answer](Ticks age) {
    TimeDelta::SetTimeDelta(age);
    return BackendAPI::IsValid(answer);
  };
  EXPECT_EQ(verdictAtAge(-kTicksPerMinute), Valid);
  EXPECT_EQ(verdictAtAge(10 * kTicksPerSecond), Valid);
  // The limit is inclusive: exactly ten seconds still pass, and one tick more fails.
  EXPECT_EQ(verdictAtAge(10 * kTicksPerSecond + 1), BadTime);
  answer.theObject.message = "altered";
  // At one minute the time is wrong as well, so BadHash here shows that the hash is judged before
  // the time.
  EXPECT_EQ(verdictAtAge(kTicksPerMinute), BadHash);
}

TEST_F(Envelopes, GoUnencryptedOnlyToThisMachine) {
  std::string& host = Singleton<Settings>().backendHost;
  for (const char* allowed : {"https://game.example", "http://127.0.0.1:8023", "http://localhost", "http://[::1]:80"}) {
    host = allowed;
    EXPECT_EQ(BackendAPI::AzureEndPoint(), host + "/api/v23/");
  }
  // These begin like the allowed hosts but lead elsewhere. In the last one, everything before the
  // @ is user information and the real host is game.example, so comparing prefixes would not be
  // enough.
  for (const char* refused : {"http://game.example", "http://127.0.0.1.example", "http://localhost:80@game.example"}) {
    host = refused;
    EXPECT_THROW(BackendAPI::AzureEndPoint(), std::invalid_argument) << refused;
  }
}

class Transport : public EngineTest {
 protected:
  // Sends one request and returns what its callback received. If no callback comes, the
  // expectation fails and value() then throws, so no made-up result is returned. The transport
  // holds a copy of `reply` because it stays installed after this method returns.
  AzureResponse<SimpleResponse> Post(const HttpResponse& reply) {
    Http::SetTransport([this, reply](const HttpCall& call, const Http::Answer& answer) {
      sent = call;
      answer(reply);
    });
    std::optional<AzureResponse<SimpleResponse>> result;
    const UserInfoUpdateRequest body{{.email = "me@mail.example", .displayName = "Ann"}};
    app.Post<SimpleResponse>(body, "User/X", "id1", [&result](auto response) { result = response; });
    EXPECT_TRUE(StepUntil([&result] { return result.has_value(); }));
    return result.value();
  }

  AzureWebApp app{"https://game.example/api/"};
  HttpCall sent;
};

TEST_F(Transport, ReportsEveryOutcome) {
  const auto summary = [this](const HttpResponse& reply) {
    const auto result = Post(reply);
    // The description is cut to 12 characters, which turns a longer exception text into "An
    // Exception".
    return fmt::format("{} {:.12} {} {}", result.StatusCode, result.StatusDescription, result.IsError,
                       result.ResponseData ? result.ResponseData->ToString() : "-");
  };
  EXPECT_EQ(summary({200, R"({"message":"ok","extra":1})", "", false}), "200 OK false ok");
  // A body that cannot be parsed turns a 200 into a 400 with IsError set. A plain HTTP refusal
  // such as 401 leaves IsError false and yields no data, even when its body would parse.
  EXPECT_EQ(summary({200, "<html>", "", false}), "400 An Exception true -");
  EXPECT_EQ(summary({401, R"({"message":"ok"})", "", false}), "401 Unauthorized false -");
  EXPECT_EQ(summary({599, "", "", false}), "599 599 false -");
  EXPECT_EQ(summary({0, "", "refused", false}), "0 0 true -");

  using testing::Pair;
  EXPECT_EQ(sent.url, "https://game.example/api/User/X");
  EXPECT_THAT(sent.options.headers,
              testing::UnorderedElementsAre(Pair("Content-Type", "application/json"),
                                            Pair("Accept", "application/json"), Pair("X-Request-Id", "id1")));
}

// A squatter on a backend's port would learn the secret from the call that carried it, and could feed the game.
TEST_F(Transport, SignsEachCallWithTheSecretAndTakesOnlyAnswersSignedWithItToo) {
  const std::string secret(64, 'c');
  app.secret = secret;
  // With debug lines on, the last check on the log covers them too.
  app.debugLogsEnabled = true;
  const auto header = [](const HttpCall& call, std::string_view name) {
    for (const auto& [field, value] : call.options.headers) {
      if (field == name) return value;
    }
    return std::string();
  };
  // Plays a backend that signs with `answerSecret`. The signature covers the status, the body and
  // the signature of the call being answered, which ties the answer to that one call.
  const auto answer = [&](const std::string& answerSecret) {
    Http::SetTransport([&, answerSecret](const HttpCall& call, const Http::Answer& reply) {
      sent = call;
      const std::string body = R"({"message":"ok"})";
      HttpResponse response{200, body, "", false};
      response.headers = {
          {"x-answer-signature", protocol::SignAnswer(answerSecret, 200, header(call, "X-Call-Signature"), body)}};
      reply(response);
    });
    std::optional<AzureResponse<SimpleResponse>> result;
    app.Post<SimpleResponse>(UserInfoUpdateRequest{{.displayName = "Ann"}}, "User/X", "id1",
                             [&result](auto response) { result = response; });
    EXPECT_TRUE(StepUntil([&result] { return result.has_value(); }));
    return result.value();
  };

  const auto signedRight = answer(secret);
  EXPECT_FALSE(signedRight.NotFromOwnBackend);
  ASSERT_TRUE(signedRight.ResponseData);
  // The time has to be read back from the header, since the machine's clock cannot be predicted
  // and the signature below is computed over it.
  const Ticks time = std::stoll(header(sent, "X-Call-Time"));
  EXPECT_NEAR(time, Clock::MachineUtc().ticks, 60 * kTicksPerSecond)
      << "the machine's own time, as a backend in another process keeps it, not the stepped clock's";
  // The signed path is "/api/User/X", without scheme or host.
  EXPECT_EQ(header(sent, "X-Call-Signature"),
            protocol::SignCall(secret, {"POST", "/api/User/X", "id1", time, *sent.body}));
  for (const auto& [field, value] : sent.options.headers) EXPECT_THAT(value, testing::Not(testing::HasSubstr(secret)));
  EXPECT_THAT(*sent.body, testing::Not(testing::HasSubstr(secret)));

  // Status and body are the same as before. Only the key differs, and that is enough to withhold
  // the data.
  const auto madeUp = answer(std::string(64, 'd'));
  EXPECT_TRUE(madeUp.NotFromOwnBackend);
  EXPECT_FALSE(madeUp.ResponseData);
  EXPECT_TRUE(Logged("is not signed by the backend"));
  EXPECT_FALSE(Logged(secret));
}

TEST_F(Transport, SignsNothingForABackendOnItsSocket) {
  AzureWebApp local{"unix:/run/user/1000/fendrake/backend.socket/api/v23/"};
  local.secret = std::string(64, 'c');
  Http::SetTransport([this](const HttpCall& call, const Http::Answer& answer) {
    sent = call;
    answer({200, R"({"message":"ok"})", "", false});
  });
  std::optional<AzureResponse<SimpleResponse>> result;
  local.Post<SimpleResponse>(UserInfoUpdateRequest{{}}, "User/X", "id1",
                             [&result](auto response) { result = response; });
  ASSERT_TRUE(StepUntil([&result] { return result.has_value(); }));
  EXPECT_EQ(sent.url, "unix:/run/user/1000/fendrake/backend.socket/api/v23/User/X");
  // The three headers are those of an unsigned call, although a secret is set. The answer bears no
  // signature either and is still accepted.
  EXPECT_EQ(sent.options.headers.size(), 3u);
  EXPECT_FALSE(result->NotFromOwnBackend);
  EXPECT_TRUE(result->ResponseData);
}

TEST_F(Transport, DebugLinesMaskWhatIsPrivate) {
  app.debugLogsEnabled = true;
  Post({200, R"({"userInfo":{"deviceId":"secret-id"}})", "", false});
  // This line must be present for the two absences below to mean anything. The email's place shows
  // asterisks, while the display name stays readable.
  EXPECT_TRUE(Logged("POSTing: User/X (,***,,Ann,,)"));
  EXPECT_FALSE(Logged("me@mail.example"));
  EXPECT_FALSE(Logged("secret-id"));
}

}  // namespace
}  // namespace fk
