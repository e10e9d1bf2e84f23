#pragma once

#include <optional>
#include <string>

#include "engine/json_fwd.h"

namespace fk::qrvPlugin::Facebook {

// One user of the social network. MapJson gives the form in which the save keeps the signed-in one.
struct FBUserInfo {
  struct FBProfilePictureData {
    struct FBProfilePicture {
      void MapJson(JsonMapper& json);

      int height = 0;
      bool isSilhouette = false;
      std::optional<std::string> url;
      int width = 0;
    };

    void MapJson(JsonMapper& json);

    FBProfilePicture data;
  };

  struct FBAgeRange {
    void MapJson(JsonMapper& json);

    int min = 0;
    int max = 0;
  };

  bool HasValidPicture() const { return !picture.data.url.value_or("").empty(); }
  bool HasEmptyPicture() const { return !HasValidPicture(); }
  // Leaves the texts empty, where a new record has none.
  void Clear();
  void MapJson(JsonMapper& json);

  std::optional<std::string> id;
  std::optional<std::string> email;
  FBProfilePictureData picture;
  FBAgeRange age_range;
  std::optional<std::string> first_name;
  std::optional<std::string> last_name;
  std::optional<std::string> gender;
  std::optional<std::string> link;
  std::optional<std::string> locale;
  std::optional<std::string> name;
  int timezone = 0;
  std::optional<std::string> updated_time;
  bool verified = false;
};

}  // namespace fk::qrvPlugin::Facebook
