/*
 * Checks the built-in place catalogue in two ways: its raw rows for form, order and uniqueness,
 * and the lookup by position against a plain distance search over the same records. The rows have
 * to be sorted by latitude, because the pairwise checks and the lookup's band of latitude build on
 * that order. The sights named in the challenge catalogue are also matched against the rows by
 * exact position, kind and name. Distances are in kilometres and positions in degrees.
 */
#include "catalogue/poi_data_provider.h"

#include <bit>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "catalogue/place_rows.h"
#include "challenges/challenges_provider.h"
#include "engine/text.h"
#include "exploration/gps_wrapper.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using PlaceCatalogue = EngineTest;

RecordList<POIPlace> Near(double lat, double lon) {
  RecordList<POIPlace> places;
  POIDataProvider::GetNearPoints(lat, lon, places);
  return places;
}

TEST_F(PlaceCatalogue, EveryRowHasTheForm) {
  const std::vector<PlaceRow> rows = ReadPlaceRows(kBuiltInPlaceRows);
  ASSERT_EQ(rows.size(), 1950u);
  EXPECT_EQ(rows.front().place->id(), "47.5052120000;19.0311170000");
  EXPECT_EQ(rows.back().place->id(), "56.6497810000;23.7291160000");

  std::set<std::string> ids, englishNames;
  // The English names are collected in a pass of their own, so that a Lithuanian name is also
  // compared with the English names of later rows.
  for (const PlaceRow& row : rows) englishNames.insert(row.place->descriptionEn);
  for (size_t i = 0; i < rows.size(); ++i) {
    const POIPlace& place = *rows[i].place;
    SCOPED_TRACE(place.ToString());
    // The insert reports false for an id that is already in the set, so a duplicate fails at its
    // second row.
    EXPECT_TRUE(ids.insert(place.id()).second);
    EXPECT_TRUE(place.lon >= 19.031117 && place.lon <= 27.41091);
    EXPECT_TRUE(place.type != POIType::Other && place.type != POIType::Dam);
    EXPECT_FALSE(englishNames.contains(place.descriptionLt));
    EXPECT_FALSE(place.descriptionLt.empty() || place.description.starts_with(' ') ||
                 place.descriptionEn.ends_with(' '));
    EXPECT_THAT(rows[i].origin, testing::AnyOf("given", "known", "generated"));
    EXPECT_EQ(place.description.find("fictional") != std::string::npos, rows[i].origin == "generated");
    EXPECT_GT(GPSWrapper::WorldDistance(place, 25.2872, 54.6845), 0.085);

    std::string letters = place.descriptionEn + place.descriptionLt;
    // Each Lithuanian letter or quotation mark is removed as a whole UTF-8 sequence. The check
    // below then fails on a byte left over from any other character, whether char is signed or
    // not, and on control characters such as tabs.
    for (const std::string& drawn : Split("ą č ę ė į š ų ū ž Ą Č Ę Ė Į Š Ų Ū Ž „ “", ' ')) {
      letters = ReplaceAll(letters, drawn, "");
    }
    EXPECT_TRUE(std::ranges::all_of(letters, [](char letter) { return letter >= ' ' && letter <= '~'; }));

    // 0.01 degrees of latitude are about 1.1 km, so pairs less than 1 km apart fall within this
    // window. Stopping at the first row beyond it is right only while the rows are sorted by
    // latitude.
    for (size_t k = i + 1; k < rows.size() && rows[k].place->lat < place.lat + 0.01; ++k) {
      const POIPlace& other = *rows[k].place;
      // Strictly less, with the longitude deciding between equal latitudes, so no two rows may
      // share a position.
      EXPECT_LT(std::pair(place.lat, place.lon), std::pair(other.lat, other.lon));
      if (GPSWrapper::WorldDistance(place, other) < 1) EXPECT_NE(place.GeofencingPlaceId(), other.GeofencingPlaceId());
    }
  }
  EXPECT_TRUE(std::ranges::is_sorted(rows, {}, [](const PlaceRow& row) { return row.place->lat; }));
}

TEST_F(PlaceCatalogue, KeepsCoordinatesAndNamesExactly) {
  const struct {
    double lat, lon;
    const char* shown;
  } kRows[] = {
      {56.401563188343, 24.921936856273, "Sandariškių ąžuolas"},
      {54.021303, 24.429249, "Čepkelių raisto apžvalgos bokštas "},
      {48.521259, 26.498786, "Khotyn Fortress"},
      {55.705278, 21.121944, "\"Childhood Dream\" sculpture"},
  };
  for (const auto& row : kRows) {
    const RecordList<POIPlace> places = Near(row.lat, row.lon);
    EXPECT_EQ(places.at(IndexOfSamePlace(places, Place(row.lon, row.lat)))->description, row.shown);
  }
  EXPECT_THROW(ReadPlaceRows("54.1\t25.1\tTeapot\t\tArbatinukas\tknown\n"), std::runtime_error);
}

// The places of the challenge catalogue, which keeps some records as text within its text.
void CollectPlaces(const nlohmann::json& json, std::vector<nlohmann::json>& places) {
  if (json.is_string()) {
    // Without exceptions, text that is not JSON parses to a discarded value, which is neither
    // object nor array. Ordinary captions therefore end the search here.
    const nlohmann::json inner = nlohmann::json::parse(json.get<std::string>(), nullptr, false);
    if (inner.is_object() || inner.is_array()) CollectPlaces(inner, places);
  } else if (json.is_object() && json.contains("lat") && json.contains("description")) {
    // A challenge has a description but no latitude of its own, so both keys are asked for. A
    // match is taken whole and not searched further.
    places.push_back(json);
  } else if (json.is_structured()) {
    for (const auto& element : json) CollectPlaces(element, places);
  }
}

TEST_F(PlaceCatalogue, HoldsEverySightOfTheChainsUnderItsKindAndName) {
  std::vector<nlohmann::json> sights;
  CollectPlaces(nlohmann::json::parse(ChallengesProvider::AllChallengesIniterTEMP()), sights);
  ASSERT_EQ(sights.size(), 38u);
  for (const nlohmann::json& sight : sights) {
    SCOPED_TRACE(sight.dump());
    const Place at(sight["lon"].get<double>(), sight["lat"].get<double>());
    const auto& rows = POIDataProvider::poidata();
    // This must stop the test on failure, because the next line uses the index without a check.
    ASSERT_EQ(std::ranges::count_if(rows, [&](const auto& row) { return row->IsSamePlace(at); }), 1);
    const POIPlace& row = *rows[IndexOfSamePlace(rows, at)];
    EXPECT_EQ(static_cast<int>(row.type), sight["type"].get<int>());
    EXPECT_EQ(row.description, sight["description"].get<std::string>());
  }
}

TEST_F(PlaceCatalogue, TheLookupFindsTheSameRecordsAsAFullSearch) {
  for (const Place& at : {Place(25.2872, 54.6845), Place(23.89, 54.898), Place(21.133, 55.709)}) {
    RecordList<POIPlace> expected = POIDataProvider::poidata();
    // Erasing keeps the order of the rest, so the comparison below also demands that the lookup
    // returns its records in catalogue order.
    std::erase_if(expected, [&](const auto& place) { return GPSWrapper::WorldDistance(*place, at) >= 0.5; });
    // Guards against a comparison of two empty lists.
    EXPECT_GT(expected.size(), 2u);
    EXPECT_EQ(Near(at.lat, at.lon), expected);
  }
  EXPECT_TRUE(Near(51.5, -0.12).empty());
  EXPECT_TRUE(Near(std::nan(""), 25).empty());
}

// The lookup measures the places of a band of latitude, which reaches half a metre less than the radius to either side.
// A place on its edge is in it.
TEST_F(PlaceCatalogue, TheBandEndsJustShortOfHalfAKilometre) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(POIDataProvider::CLOSE_POINTS_IN_LATDEG), 0x3B9334ACu);
  const POIPlace& first = *POIDataProvider::poidata().front();
  const double onEdge = first.lat + POIDataProvider::CLOSE_POINTS_IN_LATDEG;
  EXPECT_NEAR(GPSWrapper::WorldDistance(first, first.lon, onEdge), 0.4995, 0.0001);
  EXPECT_EQ(Near(onEdge, first.lon), RecordList<POIPlace>{POIDataProvider::poidata().front()});
  // 1e-9 degrees are about a tenth of a millimetre. The place is still within 0.5 km here, so it
  // is the band that leaves it out.
  EXPECT_TRUE(Near(onEdge + 1e-9, first.lon).empty());
}

TEST_F(PlaceCatalogue, FindsEveryPlaceOnTheSouthAndTheNorthEdgeOfTheBand) {
  for (const auto& place : POIDataProvider::poidata()) {
    for (const double side : {1.0, -1.0}) {
      // Other places may lie near as well, so only membership is checked. Both directions matter,
      // since the sum can round either way.
      const RecordList<POIPlace> found = Near(place->lat + side * POIDataProvider::CLOSE_POINTS_IN_LATDEG, place->lon);
      EXPECT_NE(std::ranges::find(found, place), found.end())
          << place->ToString() << (side > 0 ? " from the north" : " from the south");
    }
  }
}

}  // namespace
}  // namespace fk
