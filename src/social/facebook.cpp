/*
 * Puts the game's log-in, profile, friends and sharing calls on top of the SocialNetwork library.
 * Requests that need a player check the log-in first: the reading ones give up without it, while
 * the posting ones log in through WhenLoggedIn and then go on. The permissions for that log-in
 * come from shared state, so the LoginAnd... methods store them before they call their plain
 * counterparts. Replies arrive as JSON and are read leniently, so that a missing member leaves a
 * field empty instead of throwing.
 */
#include "social/facebook.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "platform/social_network.h"

namespace fk::qrvPlugin {
namespace {

using Facebook::FBUserInfo;
using Facebook::OnDone;
using Native::FacebookAndroidIOS;
using nlohmann::json;

// Requested for the player and for friends alike, so one parser serves both.
constexpr char kPersonFields[] =
    "id,email,picture,age_range,first_name,gender,last_name,link,locale,name,timezone,updated_time,verified,location";

struct State {
  // What SetPermissions stores. It has no effect on the native layer until a facade call passes it
  // down.
  Facebook::Permissions facadePermissions;
  // The latest that the native layer was given.
  Facebook::Permissions readPermissions;
  // Grows with each failed Login until ClearErrorLog empties it.
  std::string errorLog;
};

// A member that is missing, or of another type, reads as empty.
json Member(const json& object, const char* key) { return object.is_object() ? object.value(key, json()) : json(); }
std::optional<std::string> Text(const json& object, const char* key) {
  // Member has shown by then that the key exists, which the const operator[] requires.
  return Member(object, key).is_string() ? std::optional(object[key].get<std::string>()) : std::nullopt;
}
// Gives 0 for a missing number, and for a fractional one such as 5.5, which is not an integer in
// JSON terms.
int Integer(const json& object, const char* key) {
  return Member(object, key).is_number_integer() ? object[key].get<int>() : 0;
}
// True only for a JSON true; neither 1 nor the string "true" compares equal to it.
bool Flag(const json& object, const char* key) { return Member(object, key) == true; }

std::optional<std::string> UnlessEmpty(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

// Runs the action at once if a player is logged in, without asking for further permissions.
// Otherwise the log-in comes first, and then either the action runs or the callback gets false,
// not both.
void WhenLoggedIn(const OnDone& callback, const std::function<void()>& action) {
  if (FacebookAndroidIOS::IsLoggedIn()) return action();
  SocialNetwork::instance().LogInWithReadPermissions(
      Singleton<State>().readPermissions, [=](const SocialNetwork::Result& result) {
        result.cancelled || !FacebookAndroidIOS::IsLoggedIn() ? callback(false) : action();
      });
}

void Share(const SocialNetwork::Post& post, const OnDone& callback) {
  WhenLoggedIn(callback, [=] {
    // A share counts as done only if it was not cancelled and brought no error.
    SocialNetwork::instance().Share(
        post, [callback](const SocialNetwork::Result& result) { callback(!result.cancelled && result.error.empty()); });
  });
}

}  // namespace

// Returned by reference because SetPermissions assigns through it.
Facebook::Permissions& Facebook::AndroidIOS::readPermissions() { return Singleton<State>().facadePermissions; }

void FacebookAndroidIOS::Initialize() {
  SocialNetwork& library = SocialNetwork::instance();
  // The app is activated on both paths: directly if the library is ready, or else by InitCallback
  // once Init has finished.
  library.isInitialized() ? library.ActivateApp() : library.Init(InitCallback, OnHideGame);
}

void FacebookAndroidIOS::InitCallback() {
  if (SocialNetwork::instance().isInitialized()) return SocialNetwork::instance().ActivateApp();
  LogInfo("--------------------------------: Failed to Initialize the Facebook SDK");
}

// A scale of 0 halts scaled time while the library covers the game; unscaled time runs on.
void FacebookAndroidIOS::OnHideGame(bool isGameShown) { Time::SetScale(isGameShown ? 1 : 0); }

void FacebookAndroidIOS::Login(const Facebook::Permissions& permissions, OnDone response) {
  // Kept for WhenLoggedIn, which asks for the same permissions if a later share finds the player
  // logged out.
  Singleton<State>().readPermissions = permissions;
  SocialNetwork::instance().LogInWithReadPermissions(permissions, [response](const SocialNetwork::Result&) {
    // The library's result is ignored and the log-in state decides, so cancelling while already
    // logged in still reports true.
    if (!IsLoggedIn()) Singleton<State>().errorLog += "Not Loged In with reading permissions or user canceled login";
    response(IsLoggedIn());
  });
}

bool FacebookAndroidIOS::IsLoggedIn() { return SocialNetwork::instance().isLoggedIn(); }

void FacebookAndroidIOS::Logout(OnDone callback) {
  // Read before LogOut, as it would be false afterwards.
  const bool wasLoggedIn = IsLoggedIn();
  if (wasLoggedIn) SocialNetwork::instance().LogOut();
  callback(wasLoggedIn);
}

void FacebookAndroidIOS::GetUserInfo(Facebook::OnUserInfo action) {
  if (!IsLoggedIn()) return action(nullptr);
  SocialNetwork::instance().Get(fmt::format("/me?fields={}", kPersonFields), [action](const json& body) {
    const auto user = std::make_shared<FBUserInfo>(GetFacebookUserFromDictionary(body));
    // An error reply carries no id, so a person without one is reported as a failed request.
    action(user->id.value_or("").empty() ? nullptr : user);
  });
}

FBUserInfo FacebookAndroidIOS::GetFacebookUserFromDictionary(const json& person) {
  // The picture's details sit one level down, under "data". If either level is missing, its fields
  // read as 0, false and empty.
  const json picture = Member(Member(person, "picture"), "data");
  // Often only one end is given: {"min": 21} is read as 21 and 0.
  const json ages = Member(person, "age_range");
  return {.id = Text(person, "id"),
          .email = Text(person, "email"),
          .picture = {{Integer(picture, "height"), Flag(picture, "is_silhouette"), Text(picture, "url"),
                       Integer(picture, "width")}},
          .age_range = {Integer(ages, "min"), Integer(ages, "max")},
          .first_name = Text(person, "first_name"),
          .last_name = Text(person, "last_name"),
          .gender = Text(person, "gender"),
          .link = Text(person, "link"),
          .locale = Text(person, "locale"),
          .name = Text(person, "name"),
          .timezone = Integer(person, "timezone"),
          .updated_time = Text(person, "updated_time"),
          .verified = Flag(person, "verified")};
}

void FacebookAndroidIOS::GetFriends(int howManyFriends, Facebook::OnFriends callback, const std::string& pagingToken,
                                    bool nextPage) {
  if (!IsLoggedIn()) return callback(std::nullopt);
  std::string path = fmt::format("/me?fields={0},friends.limit({1}).fields({0})", kPersonFields, howManyFriends);
  // The cursor is one more modifier on the friends field: token abc adds .after(abc) for the next
  // page or .before(abc) for the previous one.
  if (!pagingToken.empty()) path += (nextPage ? ".after(" : ".before(") + pagingToken + ")";

  SocialNetwork::instance().Get(path, [callback](const json& body) {
    // Only a reply that is not an object counts as a failure. An object without friends gives an
    // empty page.
    if (!body.is_object()) return callback(std::nullopt);
    const json people = Member(Member(body, "friends"), "data");
    const json paging = Member(Member(body, "friends"), "paging");
    const json cursors = Member(paging, "cursors");
    Facebook::FriendsPage page;
    for (const json& person : people.is_array() ? people : json::array())
      page.friends.push_back(GetFacebookUserFromDictionary(person));
    // The cursors position a request, while next and previous show whether there is a neighbouring
    // page at all. An empty string means there is none.
    page.paging = {Text(cursors, "before").value_or(""), Text(cursors, "after").value_or(""),
                   Text(paging, "next").value_or(""), Text(paging, "previous").value_or("")};
    callback(page);
  });
}

void FacebookAndroidIOS::LoginAndPostImage(const Facebook::Permissions& permissions, std::string_view bytes,
                                           OnDone callback) {
  // Must precede PostImage, which may log in with these permissions.
  Singleton<State>().readPermissions = permissions;
  PostImage(bytes, std::move(callback));
}

void FacebookAndroidIOS::PostImage(std::string_view, OnDone callback) {
  // The log-in still takes place, but the callback gets false whether it succeeds or not.
  WhenLoggedIn(callback, [callback] { callback(false); });
}

void FacebookAndroidIOS::LoginAndShareFeed(const Facebook::Permissions& permissions, const Facebook::FeedPost& post,
                                           OnDone callback) {
  Singleton<State>().readPermissions = permissions;
  ShareFeed(post, std::move(callback));
}

void FacebookAndroidIOS::ShareFeed(const Facebook::FeedPost& post, OnDone callback) {
  // The last value names the picture, so it stays empty when there is none. The post's app_id and
  // display are not passed on.
  Share({"", UnlessEmpty(post.link), post.name, post.caption, post.description, UnlessEmpty(post.picture),
         post.picture.empty() ? "" : "picture"},
        callback);
}

void FacebookAndroidIOS::LoginAndShareLink(const Facebook::Permissions& permissions, const std::string& link,
                                           const std::string& title, const std::string& description,
                                           const std::string& picture, OnDone callback) {
  Singleton<State>().readPermissions = permissions;
  ShareLink(link, title, description, picture, std::move(callback));
}

void FacebookAndroidIOS::ShareLink(const std::string& link, const std::string& title, const std::string& description,
                                   const std::string& picture, OnDone callback) {
  Share({.link = link, .title = title, .description = description, .picture = UnlessEmpty(picture)}, callback);
}

// Refers to the live log, so a caller who needs the text after ClearErrorLog has to copy it.
const std::string& FacebookAndroidIOS::ErrorLog() { return Singleton<State>().errorLog; }

void FacebookAndroidIOS::ClearErrorLog() { Singleton<State>().errorLog.clear(); }

}  // namespace fk::qrvPlugin
