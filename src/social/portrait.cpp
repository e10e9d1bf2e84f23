// The player's portrait.
#include "core/helpers.h"
#include "core/internet_connectivity_manager.h"
#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_currency_actions.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "social/fb_user_info.h"
#include "social/manage_account_info_screen_actions.h"
#include "social/social_platform_manager.h"
#include "state/all_persistent_info.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;
using OnPicture = Delegate<void(const std::shared_ptr<Texture>&)>;

// Shared by the whole program through Singleton: the portrait in memory and the handle of the
// latest download, which StopPortraitDownloads uses to end it.
struct Portrait {
  std::shared_ptr<Texture> texture;
  RoutineHandle download;
};

constexpr const char* kPortraitFolder = "facebook";
constexpr const char* kPortraitFile = "facebookProfilePicture.png";

// Reached from the data folder without following a link, since another user could have put one at its name.
files::OpenFile PortraitFolder(std::error_code& error) {
  return files::OpenOwnFolder(Application::dataFolder(), kPortraitFolder, error);
}

// Null leaves the present portrait alone here, whereas SetUserPortraitTex takes null as a request
// for the default one. A failed download can therefore pass its null through without wiping a good
// picture.
void ApplyPortrait(const std::shared_ptr<Texture>& picture) {
  if (!picture) return;
  Account::SetUserPortraitTex(picture);
  // There is no bar during a fight; the next one asks for the portrait itself.
  if (const auto screens = MenuScreenToSceneObjectLinker::instance()) {
    screens->screenTopCurrency->Get<TopCurrencyActions>()->UpdateProfilePicture(picture);
  }
}

// The previous download is stopped before the new handle takes its place; otherwise it could
// finish later and put its picture over the newer one, with no handle left to stop it.
void StartDownload(Routine download) {
  Account::StopPortraitDownloads();
  Singleton<Portrait>().download = ManagerComponent::instance().StartRoutine(std::move(download));
}

}  // namespace

std::shared_ptr<Texture> Account::userPortraitTex() {
  // A reference to the shared field, so that what SetUserPortraitTex stores below is also what
  // gets returned.
  std::shared_ptr<Texture>& cached = Singleton<Portrait>().texture;
  if (!cached) cached = LoadProfilePicture();
  // With neither a texture in memory nor a readable file, the default portrait is set. That also
  // writes it to the file, where later launches find it.
  if (!cached) SetUserPortraitTex(nullptr);
  return cached;
}

void Account::SetUserPortraitTex(std::shared_ptr<Texture> texture) {
  if (!texture) texture = VisualItemsLoader::LoadIcon("defaultPortrait")->texture();
  // Saved before the move, since the pointer is null afterwards.
  SaveProfilePicture(*texture);
  Singleton<Portrait>().texture = std::move(texture);
}

void Account::SaveProfilePicture(Texture& texture) {
  const std::string bytes = EncodePng(texture.CopyImage());
  // An image that encodes to nothing leaves the earlier file as it was.
  if (bytes.empty()) return;
  // The game goes on with the portrait in memory.
  std::error_code error;
  const files::OpenFile folder = PortraitFolder(error);
  // Tried once the folder is open. A failure of either step ends up in the same error and is
  // logged below.
  if (!error) error = files::WriteOwnFile(folder, kPortraitFile, bytes);
  if (error) {
    const std::string_view kind = error == std::errc::permission_denied ? "AccessDenied" : "InputOutput";
    LogInfo("{}: {}\n{}", kind, error.message(), StackTrace());
    LogError("{}:SaveProfilePicture", kind);
  }
}

std::shared_ptr<Texture> Account::LoadProfilePicture() {
  std::string bytes;
  std::error_code error;
  const files::OpenFile folder = PortraitFolder(error);
  // If the folder cannot be opened, the bytes stay empty and go to the decoder like that.
  // userPortraitTex treats a null texture as nothing cached.
  if (!error) files::ReadOwnFile(folder, kPortraitFile, bytes);
  return Texture::Decode(bytes);
}

void Account::TakePortraitFrom(SignInOptions service) {
  const auto& profile = AllPersistentInfo::instance().facebookUserInfo;
  const bool hasFacebookPicture = profile && profile->HasValidPicture();
  if (service == SignInOptions::Facebook && hasFacebookPicture)
    StartDownload(DownloadFBPicture(*profile->picture.data.url, &ApplyPortrait));
  // A Facebook sign-in ends here, its download already started. Game Center ends here too, so it
  // leaves the portrait unchanged.
  if (service != SignInOptions::GooglePlay || !SocialPlatformManager::IsLoggedIn()) return;
  if (hasFacebookPicture) return qrvPlugin::qrvDebug::Log("FACEBOOK IMAGE ALREADY EXISTS");
  const auto player = SocialPlatformManager::localUser();
  // A picture that has already been loaded is applied in this call; otherwise a routine waits for
  // it.
  player->image ? ApplyPortrait(player->image) : DownloadGPGSPicture();
}

void Account::DownloadGPGSPicture() {
  const auto player = SocialPlatformManager::localUser();
  if (!player || !player->authenticated || player->image) return;
  StartDownload(ReportingFailures(DownloadGPGSPicture(player, &ApplyPortrait)));
}

Routine Account::ReportingFailures(Routine pictureWait) {
  // The handler ignores a null error. For a real one, ApplyPortrait returns on null, so the player
  // keeps the current portrait.
  return RoutineUtils::RunThrowingIterator(std::move(pictureWait), [](const std::exception_ptr& error) {
    if (!error) return;
    LogWarning("There was an error downloading GPGSPicture: {} {}", ExceptionMessage(error), StackTrace());
    ApplyPortrait(nullptr);
  });
}

void Account::StopPortraitDownloads() { Singleton<Portrait>().download.Stop(); }

// The address is taken by value because the routine outlives the call that creates it.
Routine Account::DownloadFBPicture(std::string address, OnPicture completion) {
  const HttpRequest request = Http::Get(std::move(address));
  co_await request;
  completion(request.response().ok() ? Texture::Decode(request.response().body) : nullptr);
}

Routine Account::DownloadGPGSPicture(std::shared_ptr<PlatformUserProfile> profile, OnPicture completion) {
  if (!profile) {
    co_await NextFrame();
    co_return completion(nullptr);
  }
  // Tells the two ways out of the loop apart. Offline at the first check: waited is true, so null
  // is handed over with no extra frame. Picture there from the start: the loop is skipped, waited
  // stays false and one frame passes first.
  bool waited = false;
  while (!profile->image) {
    waited = true;
    // Offline the picture cannot come.
    if (!InternetConnectivityManager::instance().isConnected()) break;
    co_await NextFrame();
  }
  // A picture that was there at once is still handed over a frame later.
  if (!waited) co_await NextFrame();
  // Still null if the loop was left for lack of a connection.
  completion(profile->image);
}

}  // namespace fk
