// The spots that a player can walk to. Records are shared between the store, the map and the challenges: never copy
// one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json_fwd.h"
#include "records/record_map.h"

namespace fk {

// What touching a place starts.
enum class InteractionType { Fight, Dialog, DialogFight };

// The values are where each type's range of place object ids begins.
enum class PlaceObjectType { Unknown = -1, Monster = 0, TreasureChest = 10000 };

// The kind of a catalogue place. The numbers are stored.
enum class POIType {
  Other,
  Stone,
  SacredHill,
  ObservationSite,
  ObservationTower,
  PlaceOfWorship,
  Hollow,
  Street,
  Hill,
  Cemetery,
  Chapel,
  Mill,
  Tree,
  Museum,
  House,
  Cave,
  Monument,
  Park,
  HillFort,
  Castle,
  BurialMound,
  Cape,
  TownHall,
  Palace,
  Sculpture,
  Manor,
  Dam,
  Lighthouse,
  Bridge,
  Gates,
};

// "HillFort". A number that is no kind gives its digits.
std::string POITypeName(POIType type);
std::optional<POIType> POITypeNamed(std::string_view name);

// What stands at a place.
class IPlaceContent {
 public:
  virtual ~IPlaceContent() = default;

  // A monster's id, or 10000 plus the number of a chest.
  virtual int placeObjectId() const = 0;
  virtual void SetPlaceObjectId(int id) = 0;
  // It follows the player's current monster, so the player must own one, and setting it does nothing.
  virtual int placeObjectLevel() const = 0;
  void SetPlaceObjectLevel(int /*level*/) {}
  PlaceObjectType placeObjectType() const;

  // 0 for none.
  int conversationIdBeforeFight = 0;
  InteractionType interactionType = InteractionType::Fight;
};

// A point on the earth.
class Place {
 public:
  Place() = default;
  Place(double lon, double lat) : lat(lat), lon(lon) {}
  virtual ~Place() = default;

  // The encoding of place object ids. The type is never Unknown.
  static PlaceObjectType GetPlaceObjectTypeForId(int placeObjectId);
  static int GetPlaceObjectIdWithinTypeRangeForId(int placeObjectId);
  static int GetPlaceObjectIdForTypeAndIdWithinTypeRange(PlaceObjectType type, int idWithinTypeRange) {
    return static_cast<int>(type) + idWithinTypeRange;
  }

  // "54.6872000000;25.2797000000". Saves are keyed by it.
  std::string id() const;
  bool IsSamePlace(const Place& otherPlace) const { return lon == otherPlace.lon && lat == otherPlace.lat; }
  // Of a catalogue or generated place; a bare point throws std::bad_cast.
  const IPlaceContent& content() const { return dynamic_cast<const IPlaceContent&>(*this); }

  virtual std::string ToString() const;
  // Five digits: the kind of geofence, and four from the id's hash.
  virtual std::string GeofencingPlaceId() const { return GeofenceKey(0); }
  virtual void MapJson(JsonMapper& json);

  double lat = 0;  // Degrees north.
  double lon = 0;  // Degrees east.

 protected:
  std::string GeofenceKey(int rangeStart) const;
};

// A place of the catalogue or of a challenge.
class POIPlace : public Place, public IPlaceContent {
 public:
  using Place::Place;

  int placeObjectId() const override { return _placeObjectId >= 0 ? _placeObjectId : SemiPersistentPlaceObjectId(); }
  // Does nothing; _placeObjectId fixes the object.
  void SetPlaceObjectId(int /*id*/) override {}
  int placeObjectLevel() const override;
  // The object of this calendar week, the same for every player.
  int SemiPersistentPlaceObjectId() const;

  std::string ToString() const override;
  std::string GeofencingPlaceId() const override { return GeofencingPlaceId(false); }
  std::string GeofencingPlaceId(bool isChallenge) const;
  void MapJson(JsonMapper& json) override;

  POIType type = POIType::Other;
  // The name that the player sees, in every language. The other two are not saved.
  std::string description;
  std::string descriptionEn;
  std::string descriptionLt;
  // Below 0 the object changes every week.
  int _placeObjectId = -1;
};

// A random place near the player.
class GeneratedPlace : public Place, public IPlaceContent {
 public:
  GeneratedPlace() = default;
  GeneratedPlace(double lon, double lat, int id) : Place(lon, lat), placeObjectId_(id) {}

  int placeObjectId() const override { return placeObjectId_; }
  void SetPlaceObjectId(int id) override { placeObjectId_ = id; }
  int placeObjectLevel() const override;

  std::string GeofencingPlaceId() const override;
  void MapJson(JsonMapper& json) override;

  // 0 or 1, drawn when the level is first read.
  mutable std::optional<int> _levelModifier;

 private:
  int placeObjectId_ = 0;
};

// Of the first that has the very same coordinates; -1 when none has.
template <class Kind>
int IndexOfSamePlace(const RecordList<Kind>& places, const Place& place) {
  const auto found = std::ranges::find_if(places, [&](const auto& other) { return other->IsSamePlace(place); });
  return found == places.end() ? -1 : static_cast<int>(found - places.begin());
}

}  // namespace fk
