/*
 * Checks the JSON mapping by turning small sample structures into text and back and comparing the
 * results exactly. A structure either lists its members in a MapJson method, which serves reading
 * and writing alike, or is described to Boost and needs no such method. Because whole texts are
 * compared, a change in member order, digits or accepted input shows up here. The local time test
 * runs on EngineTest, where local time in May is two hours ahead of UTC.
 */
#include "engine/json.h"

#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/date_time.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

enum class Mood { Calm = 1, Wild = 2 };

struct Collar {
  int size = 3;
  std::optional<std::string> tag;
};
// The description alone makes Collar mappable, so Pet can hold it by pointer and in a list without
// a MapJson method here.
BOOST_DESCRIBE_STRUCT(Collar, (), (size, tag))

struct Pet {
  void MapJson(JsonMapper& json) {
    JSON_MEMBERS(json, born, tame, mood, weight, name, collar, toys, meals, fed);
    // The setter raises anything below 2, so reading 0 stores 2. That shows whether reading goes
    // through the setter or straight to the field.
    json.Property("legs", [&] { return legs; }, [&](int count) { legs = std::max(count, 2); });
    // Accepted on reading, where it fills name, and left out on writing.
    json.ReadOnly("oldName", name);
    // Written as a constant and skipped on reading, which is why a number under this key is no
    // error.
    json.WriteOnly("kind", std::string("pet"));
  }

  Ticks born = 0;
  bool tame = true;
  Mood mood = Mood::Calm;
  float weight = 0;
  std::string name = "Rex";
  std::shared_ptr<Collar> collar;
  std::vector<std::shared_ptr<Collar>> toys;
  std::map<int, double> meals;
  std::optional<DateTime> fed;
  int legs = 4;
};

TEST(Json, WritesCompactlyAndLeavesAbsentMembersOut) {
  // The null pointer and the empty optional are left out, while the empty list and map are still
  // written.
  EXPECT_EQ(ToJson(Pet()),
            R"({"born":0,"tame":true,"mood":1,"weight":0.0,"name":"Rex","toys":[],"meals":{},"legs":4,"kind":"pet"})");
}

TEST(Json, ReadsBackEveryKindOfMemberExactly) {
  // The members stand in the order in which MapJson lists them, as the texts are compared whole.
  // The value of born is above 2^53, so a detour through a double would lose its final 1.
  const std::string text =
      R"({"born":638828136000000001,"tame":false,"mood":2,"weight":0.1,"name":"Žvėris \"\\\n\u0001🐉",)"
      R"("collar":{"size":-7,"tag":""},"toys":[{"size":1},{"size":2}],"meals":{"-5":2.0,"12":0.5},)"
      R"("fed":"2025-05-14T10:30:00.25Z","legs":6,"kind":"pet"})";
  EXPECT_EQ(ToJson(FromJson<Pet>(text)), text);
  EXPECT_EQ(FromJson<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

TEST(Json, ReadingIgnoresTheUnknownKeepsTheMissingAndGoesThroughSetters) {
  Pet pet;
  // Starts out set, so that the null in the text can be seen to clear it.
  pet.collar = std::make_shared<Collar>();
  // 3.0 passes for an integer because its fraction is zero. A null in place of the list is
  // accepted, though a null inside the list is refused further down.
  FromJson(R"({"legs":0,"kind":5,"wings":[{}],"collar":null,"oldName":"Bo","born":3.0,"toys":null})", pet);
  EXPECT_EQ(pet.legs, 2);
  EXPECT_EQ(pet.name, "Bo");
  EXPECT_EQ(pet.born, 3);
  EXPECT_EQ(pet.collar, nullptr);
  EXPECT_TRUE(pet.tame);
}

TEST(Json, NumbersGetTheirOwnDigits) {
  // A value gets enough digits to read back as the same double: 0.1 + 0.2 needs 17 of them. Whole
  // numbers keep a ".0", so that they still look like fractions.
  const std::pair<double, const char*> doubles[] = {{150, "150.0"},
                                                    {0.1, "0.1"},
                                                    {0.1 + 0.2, "0.30000000000000004"},
                                                    {-0.00001, "-0.00001"},
                                                    {0.0000015, "1.5E-06"},
                                                    {1e14, "100000000000000.0"},
                                                    {1e16, "1E+16"},
                                                    {-std::numeric_limits<double>::infinity(), R"("-Infinity")"}};
  for (const auto& [value, text] : doubles) {
    EXPECT_EQ(ToJson(value), text);
    EXPECT_EQ(FromJson<double>(text), value);
  }
  // A float switches to an exponent earlier than a double: 1e7f already does, while the double
  // 1e14 is written out in full.
  const std::pair<float, const char*> floats[] = {{0.1f, "0.1"},
                                                  {0.009f, "0.009"},
                                                  {1.0f / 3, "0.333333343"},
                                                  {1e7f, "1E+07"},
                                                  {std::numeric_limits<float>::max(), "3.40282347E+38"}};
  for (const auto& [value, text] : floats) {
    EXPECT_EQ(ToJson(value), text);
    EXPECT_EQ(FromJson<float>(text), value);
  }
  // NaN is unequal to itself, so it cannot go through the tables above.
  EXPECT_TRUE(std::isnan(FromJson<float>(ToJson(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(Json, RefusesWhatDoesNotFit) {
  // Several cases sit just past a limit: 2147483648 is one more than an int holds,
  // 9223372036854775808 one more than 64 bits hold, and 1e39 is beyond the largest float. The
  // brackets of the last case are balanced, so it is the depth that must be refused, even under an
  // unknown name.
  const std::string cases[] = {"",
                               "{",
                               "{} x",
                               "[]",
                               "null",
                               R"({"tame":null})",
                               R"({"tame":1})",
                               R"({"legs":null})",
                               R"({"legs":"4"})",
                               R"({"legs":4.5})",
                               R"({"legs":2147483648})",
                               R"({"born":9223372036854775808})",
                               R"({"born":6.388281360000001e17})",
                               R"({"weight":1e39})",
                               R"({"name":5})",
                               "{\"name\":\"\xff\"}",
                               R"({"toys":[null]})",
                               R"({"toys":{}})",
                               R"({"meals":{"1x":1}})",
                               R"({"fed":"soon"})",
                               R"({"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}"};
  for (const std::string& text : cases) EXPECT_THROW(FromJson<Pet>(text), JsonError) << text.substr(0, 40);
}

TEST(Json, ErrorsNameTheMemberAndNeverQuoteTheText) {
  // The path is built from the outside in: the member of Pet first, then the member of its Collar.
  EXPECT_THAT([] { FromJson<Pet>(R"({"collar":{"size":"secret"}})"); },
              ThrowsMessage<JsonError>(testing::StrEq("collar: size: expected an integer, found string")));
  // The string is never closed, so this error comes from the parser, whose own messages quote what
  // was read last.
  EXPECT_THAT([] { FromJson<Pet>(R"({"name":"secret)"); }, ThrowsMessage<JsonError>(Not(HasSubstr("secret"))));
}

TEST(Json, BrokenUtf8IsWrittenSoThatItCanBeReadAgain) {
  // The lone byte ff becomes one replacement character, and the two bytes of a cut-off three-byte
  // sequence become one together, not two.
  EXPECT_EQ(FromJson<std::string>(ToJson(std::string("a\xff-\xe2\x82"))), "a\uFFFD-\uFFFD");
}

TEST(Json, DocumentsKeepTheirOrderAndTellIntegersFromFractions) {
  // The keys are deliberately not in alphabetical order, since a container that sorts them would
  // change the text.
  const std::string text = R"({"z":1,"a":[1.0,null,true,{"m":"é","b":-2}],"k":{}})";
  const Json document = ParseJson(text);
  EXPECT_TRUE(document["z"].is_number_integer());
  EXPECT_EQ(ToJson(document), text);
}

struct Visit {
  void MapJson(JsonMapper& json) { json.LocalTimeMember("at", at); }
  DateTime at;
};

using JsonTime = EngineTest;

TEST_F(JsonTime, LocalTimesCarryTheirOffset) {
  EXPECT_EQ(ToJson(Visit{DateTime::Of(2025, 5, 14, 12)}), R"({"at":"2025-05-14T12:00:00+02:00"})");
  // 05:30 at an offset of -04:30 is 10:00 UTC, which is 12:00 local time. A plain DateTime, as in
  // the next check, is read as UTC instead and gives 10.
  EXPECT_EQ(FromJson<Visit>(R"({"at":"2025-05-14T05:30:00-04:30"})").at, DateTime::Of(2025, 5, 14, 12));
  EXPECT_EQ(FromJson<DateTime>(R"("2025-05-14T12:00:00+02:00")"), DateTime::Of(2025, 5, 14, 10));
}

}  // namespace
}  // namespace fk
