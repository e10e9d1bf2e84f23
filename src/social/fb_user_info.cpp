/*
 * Lists the members that each record hands to the JSON mapper, nested records through their own
 * MapJson.
 */
#include "social/fb_user_info.h"

#include "engine/json.h"

namespace fk::qrvPlugin::Facebook {

void FBUserInfo::FBProfilePictureData::FBProfilePicture::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, height, isSilhouette, url, width);
}

void FBUserInfo::FBProfilePictureData::MapJson(JsonMapper& json) { JSON_MEMBERS(json, data); }

void FBUserInfo::FBAgeRange::MapJson(JsonMapper& json) { JSON_MEMBERS(json, min, max); }

void FBUserInfo::Clear() {
  *this = {};
  // The assignment above leaves these without a value, so they are set to empty here. The
  // picture's url stays unset, which HasValidPicture treats alike.
  id = email = first_name = last_name = gender = link = locale = name = updated_time = "";
}

void FBUserInfo::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, email, picture, age_range, first_name, last_name, gender, link, locale, name, timezone,
               updated_time, verified);
}

}  // namespace fk::qrvPlugin::Facebook
