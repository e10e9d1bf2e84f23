#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/singleton.h"
#include "records/record_map.h"

namespace fk {

class ChallengeBase;
class GeneratedPlace;
class Place;
class POIPlace;

// Registers zones around places with the phone, which announces them while the game is away. The phone holds the only
// list of them; the first digit of a key tells which of the three kinds it is.
class GeofenceManager : public Object {
 public:
  enum class PlaceType { RandomGeneratedPlace, ChallengePlace, POIPlace };

  static constexpr int POI_GEOFENCE_STARTING_ID = 10000;
  static constexpr int POI_GEOFENCE_ENDING_ID = 19999;
  static constexpr int GENERATED_GEOFENCE_STARTING_ID = 20000;
  static constexpr int GENERATED_GEOFENCE_ENDING_ID = 29999;
  static constexpr int CHALLENGE_GEOFENCE_STARTING_ID = 30000;
  static constexpr int CHALLENGE_GEOFENCE_ENDING_ID = 39999;
  static constexpr int MAX_GEOFENCE_COUNT = 100;
  static constexpr int RESERVED_FOR_CHALLENGE_CAP = 5;
  static constexpr int RESERVED_GENERATED_GEOFENCE_COUNT = 5;
  static constexpr char geofenceNameUnidentified[] = "unidentified";

  // What a zone's notification shows.
  struct Notice {
    std::string name;
    // The bytes of a PNG file, which last as long as the manager.
    std::string_view imageFile;
    std::string imageName;
  };

  // The phone's side, which tests replace.
  class Service {
   public:
    virtual ~Service() = default;
    virtual void Create(const std::string& key, const Place& place, const Notice& thisWeek, const Notice& afterWeek);
    virtual void RemoveRange(int minKey, int maxKey);
    virtual std::vector<std::string> Keys() const;
  };

  static GeofenceManager& instance() { return Singleton<GeofenceManager>(); }

  // Replaces the zones of catalogue places, with the nearest if there are too many.
  void AddPOIGeofences(const RecordList<POIPlace>& allPOIPlaces, double currLat, double currLon);

  // Replaces the zones of all active challenges. The other two ignore a challenge that has no place.
  void AddChallengeGeofences();
  void AddChallengeGeofence(ChallengeBase& challenge);
  void RemoveChallengeGeofence(ChallengeBase& challenge);

  void AddRandomMonsterGeofence(const GeneratedPlace& newPlace);
  void ClearRandomGeofences();

  void RemoveAnyGeofence(const Place& place);
  bool CanBePlacedAdditionalGeofences(PlaceType placeType) const;

  std::shared_ptr<Service> service = std::make_shared<Service>();

 private:
  void CreateChallengeOrPOIGeofence(const POIPlace& place, bool isChallenge);
  void CreateAnyGeofence(const std::string& key, const Place& place, PlaceType placeType, const Notice& thisWeek,
                         const Notice& afterWeek);
  void RemoveKey(const std::string& key);
  Notice ObjectNotice(int placeObjectId);
  Notice UnidentifiedNotice(std::string_view nameId);

  // By picture name, so that each is encoded once.
  std::map<std::string, std::string> encodedPictures_;
};

}  // namespace fk
