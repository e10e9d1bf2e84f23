#include "backend/envelopes.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/http.h"
#include "engine/singleton.h"
#include "platform/settings.h"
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
  expectForms(UserInfoUpdateRequest{{.googlePlayId = "g", .email = "e", .tutorialProgress = 3}}, ",e,,,g,",
              R"({"googlePlayId":"g","email":"e","tutorialProgress":3})");
  expectForms(BuyItem{"other", 2, 1, "x"}, "other,2,1", R"({"type":"other","id":2,"quantity":1,"paramStr":"x"})");
  expectForms(EndFightInfo{true, FightType::GPSPOISpot}, "True,GPSPOISpot", R"({"playerWon":true,"fightType":2})");
  expectForms(Tuple(7, 2, 0, BackendAPI::MonsterData()), "(7, 2, 0, )", R"({"Item1":7,"Item2":2,"Item3":0})");
  expectForms(Tuple(7, BackendAPI::MonsterData({12, 639'000'000'000'000'001})), "(7, (12, 639000000000000001))",
              R"({"Item1":7,"Item2":{"Item1":12,"Item2":639000000000000001}})");
  expectForms(ListWithVersion<int>{3}, "3,", R"({"version":3})");
  expectForms(ListWithVersion<int>{3, std::vector<int>()}, "3,items[0]", R"({"version":3,"items":[]})");
  EXPECT_EQ((ListWithToString<std::string>{"a", "b"}.ToString()), "[(a)(b)]");

  const GeneralDataRequest versions(1, 2, 3, 4, 5, 6, 7, 8, 9);
  EXPECT_EQ(versions.ToString(), "1,2,3,4,5,6,8");
  EXPECT_EQ(versions.localTimeToUTCTimeDelta, 2 * kTicksPerHour);
}

TEST_F(Envelopes, ARequestBeforeTheStoreIsLoadedNamesNoPlayer) {
  TimeDelta::SetTimeDelta(5);
  Request request(5);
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
  const auto verdictAtAge = [&answer](Ticks age) {
    TimeDelta::SetTimeDelta(age);
    return BackendAPI::IsValid(answer);
  };
  EXPECT_EQ(verdictAtAge(-kTicksPerMinute), Valid);
  EXPECT_EQ(verdictAtAge(10 * kTicksPerSecond), Valid);
  EXPECT_EQ(verdictAtAge(10 * kTicksPerSecond + 1), BadTime);
  answer.theObject.message = "altered";
  EXPECT_EQ(verdictAtAge(kTicksPerMinute), BadHash);
}

TEST_F(Envelopes, GoUnencryptedOnlyToThisMachine) {
  std::string& host = Singleton<Settings>().backendHost;
  for (const char* allowed : {"https://game.example", "http://127.0.0.1:8023", "http://localhost", "http://[::1]:80"}) {
    host = allowed;
    EXPECT_EQ(BackendAPI::AzureEndPoint(), host + "/api/v23/");
  }
  for (const char* refused : {"http://game.example", "http://127.0.0.1.example", "http://localhost:80@game.example"}) {
    host = refused;
    EXPECT_THROW(BackendAPI::AzureEndPoint(), std::invalid_argument) << refused;
  }
}

class Transport : public EngineTest {
 protected:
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
    return fmt::format("{} {:.12} {} {}", result.StatusCode, result.StatusDescription, result.IsError,
                       result.ResponseData ? result.ResponseData->ToString() : "-");
  };
  EXPECT_EQ(summary({200, R"({"message":"ok","extra":1})", "", false}), "200 OK false ok");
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

TEST_F(Transport, CarriesTheBackendsSecretAndNeverLogsIt) {
  app.secret = "the-backends-secret";
  app.debugLogsEnabled = true;
  Post({200, R"({"message":"ok"})", "", false});
  EXPECT_THAT(sent.options.headers, testing::Contains(testing::Pair("Authorization", "Bearer the-backends-secret")));
  EXPECT_FALSE(Logged("the-backends-secret"));
}

TEST_F(Transport, DebugLinesMaskWhatIsPrivate) {
  app.debugLogsEnabled = true;
  Post({200, R"({"userInfo":{"deviceId":"secret-id"}})", "", false});
  EXPECT_TRUE(Logged("POSTing: User/X (,***,,Ann,,)"));
  EXPECT_FALSE(Logged("me@mail.example"));
  EXPECT_FALSE(Logged("secret-id"));
}

}  // namespace
}  // namespace fk
