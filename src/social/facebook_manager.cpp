/*
 * Stands between the game and the network's facade, passing sign-in, friends and sharing requests
 * on and tracking when the network may cover the game. A login or a shared post sets the visible
 * flag first, and the answer's handler clears it before the caller hears the result. Both kinds of
 * share go through BeginPost, which also puts up the loading overlay. PostMessage builds a link to
 * the game's share page and sends it by way of PostMessageToFeed.
 */
#include "social/facebook_manager.h"

#include <nlohmann/json.hpp>

#include "core/loading_screen_manager.h"
#include "engine/url.h"
#include "platform/analytics.h"
#include "platform/settings.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

struct Message {
  std::string typeName, title, text;
};

Message MessageFor(FacebookManager::PostMessageType type) {
  using enum FacebookManager::PostMessageType;
  if (type == Victory) return {"Victory", Translate("SHARE_VICTORY_TITLE"), Translate("SHARE_VICTORY_TEXT")};
  if (type == Discover) return {"Discover", Translate("SHARE_DISCOVER_TITLE"), Translate("SHARE_DISCOVER_TEXT")};
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Only a level-up reads the current monster. The other two types have returned by now, so they
  // need no valid currentUserMonster.
  const OwnedMonster& monster = *store.userOwnedMonsters_list.at(store.currentUserMonster);
  return {"LevelUp", Translate("SHARE_LEVELUP_TITLE", monster.displayName(), monster.level()),
          Translate("SHARE_LEVELUP_TEXT")};
}

}  // namespace

FacebookManager::FacebookManager() : appId(Singleton<Settings>().socialAppId) {
  if (!Facade::IsFacebookSupported()) return;
  Facade::SetPermissions(readPermissions);
  Facade::Initialize(appId);
}

void FacebookManager::Login(OnDone callback, bool silentLogin) {
  if (IsLoggedIn()) return callback(true);
  // Set before the request goes out, so that an answer given within the call itself still leaves
  // the flag false at the end.
  visible_ = true;
  const auto answer = [this, callback](bool loggedIn) {
    visible_ = false;
    callback(loggedIn);
  };
  Facade::Login({this, answer}, silentLogin);
}

void FacebookManager::GetFriends(int friendCount, qrvPlugin::Facebook::OnFriends onResult,
                                 const std::string& pagingToken, bool nextPage) {
  if (Facade::IsFacebookSupported()) Facade::GetFriends(friendCount, std::move(onResult), pagingToken, nextPage);
}

FacebookManager::OnDone FacebookManager::BeginPost(OnDone onResult) {
  visible_ = true;
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("POSTING"));
  return {this, [this, onResult](bool posted) {
            // The flag and the overlay are reset before onResult runs, so whatever it opens next
            // does not have them undone afterwards.
            visible_ = false;
            LoadingScreenManager::instance().HideLoadingScreen(false);
            onResult(posted);
          }};
}

void FacebookManager::PostCapturedImage(std::string_view textureInBytes, OnDone onResult) {
  // This check must come before BeginPost, which would otherwise put up an overlay that no answer
  // takes down.
  if (!Facade::IsFacebookSupported()) return onResult(false);
  Facade::PostImage(textureInBytes, BeginPost(std::move(onResult)));
}

void FacebookManager::PostMessageToFeed(qrvPlugin::Facebook::FeedPost post, OnDone callback) {
  if (post.app_id.empty()) post.app_id = appId;
  Facade::PostMessageToFeed(post, std::move(callback));
}

void FacebookManager::PostMessage(int monsterId, PostMessageType messageType,
                                  Delegate<void(const std::string&)> onResult) {
  if (!Facade::IsFacebookSupported()) return onResult("not supported");
  const Message message = MessageFor(messageType);
  Analytics::DesignEvent("Social:" + message.typeName + ":FB_Init");

  const nlohmann::ordered_json page{{"mid", monsterId},
                                    {"title", message.title},
                                    {"text", message.text},
                                    {"lang", TranslationManager::instance().GetTranslationLanguageName()}};
  // The JSON holds quotes, braces and translated text, so it is escaped to travel as the single
  // query parameter p.
  const std::string link = Singleton<Settings>().gameSite + "/fb/share.php?p=" + EscapeURL(page.dump());
  PostMessageToFeed({appId, "touch", link, link, message.title, message.title, message.text},
                    BeginPost([message, onResult](bool posted) {
                      if (posted) Analytics::DesignEvent("Social:" + message.typeName + ":FB_Shared");
                      onResult(posted ? "" : "not posted");
                    }));
}

}  // namespace fk
