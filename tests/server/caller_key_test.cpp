/*
 * Compares CallerOf, which takes the caller's device id out of a call's body, with a table of
 * bodies and expected ids. Each body that is valid JSON is also read by Parsed with a whole parse,
 * so a wrong expectation in the table shows up as well as a wrong scan. For the other bodies the
 * table alone decides.
 */
#include "server/caller_key.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace fk::server {
namespace {

// What a whole parse of the envelope gives, which the scan must match on every body that is JSON.
std::string Parsed(std::string_view body) {
  const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
  // With exceptions off, a body that is not JSON parses to a discarded value, which takes the
  // end() branch just as an array or a bare string does.
  const auto id = envelope.is_object() ? envelope.find("deviceId") : envelope.end();
  // Of a repeated key the parser keeps the last value, so "a" followed by 5 gives an empty id, not
  // "a".
  return id != envelope.end() && id->is_string() ? id->get<std::string>() : "";
}

TEST(CallerKey, FindsTheEnvelopesOwnDeviceIdAndNoOtherWithoutParsingTheBody) {
  const std::pair<std::string, std::string> cases[] = {
      // As the game sends it.
      {R"({"theObject":{"currency1":1},"timestamp":5,"hash":"h=","clientVersion":23,"deviceId":"0123abcd"})",
       "0123abcd"},
      {R"( {"deviceId" : "a" , "x":1} )", "a"},
      {R"({"deviceId":"a","deviceId":"b"})", "b"},
      {R"({"deviceId":"a","deviceId":5})", ""},
      {R"({"deviceId":null})", ""},
      {R"({"deviceId":{"deviceId":"inner"}})", ""},
      {R"({"theObject":{"deviceId":"inner"}})", ""},
      {R"({"theObject":[{"deviceId":"inner"}],"hash":"x"})", ""},
      {R"({"theObject":{"a":[1,{"b":"}"}]},"deviceId":"outer"})", "outer"},
      {R"({"text":"\"deviceId\":\"inside\"","deviceId":"outer"})", "outer"},
      {R"({"text":"deviceId","n":1})", ""},
      {R"({"text":"a\\","deviceId":"b"})", "b"},
      {R"({"text":"a\\\"deviceId\":\"c","deviceId":"b"})", "b"},
      {R"({"device\u0049d":"escaped key"})", "escaped key"},
      {R"({"deviceId":"\u0061b\"c\\"})", "ab\"c\\"},
      {R"({"deviceIdx":"a","xdeviceId":"b"})", ""},
      {R"({"a":"deviceId","b":"c"})", ""},
      {R"(["deviceId","a"])", ""},
      {R"("deviceId")", ""},
      {"", ""},
      {"{", ""},
      {R"({"deviceId":"unended)", ""},
      {std::string(100'000, '[') + std::string(100'000, ']'), ""},
      {"{\"x\":" + std::string(100'000, '[') + std::string(100'000, ']') + ",\"deviceId\":\"deep\"}", "deep"},
      {"{\"x\":" + std::string(100'000, '[') + "\"deviceId\":\"not\"" + std::string(100'000, ']') + "}", ""},
  };
  for (const auto& [body, caller] : cases) {
    // The cut keeps a failure readable, since some bodies hold 200,000 brackets.
    EXPECT_EQ(CallerOf(body), caller) << body.substr(0, 80);
    if (!nlohmann::json::accept(body)) continue;
    EXPECT_EQ(CallerOf(body), Parsed(body)) << body.substr(0, 80);
  }
}

}  // namespace
}  // namespace fk::server
