/*
 * Checks how the portrait is set, saved and loaded, and how the wait for the games service's
 * picture ends, on a bare engine without the game's screens. Routines move on only as Step runs
 * frames, so the number of steps is part of what is tested.
 */
#include <stdexcept>

#include "core/manager_component.h"
#include "engine/application.h"
#include "engine/files.h"
#include "engine/render/texture.h"
#include "engine/temporary_folder.h"
#include "platform/games_service.h"
#include "social/manage_account_info_screen_actions.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;
using Portrait = EngineTest;

// A new texture at each call, so that comparing pointers tells which picture is held.
std::shared_ptr<Texture> SmallPicture() { return std::make_shared<Texture>(Image(2, 2, Color32{1, 2, 3, 255})); }

// Throws a frame after its start, so the failure comes up when the routine is resumed, not in the
// call that starts it.
Routine Broken() {
  co_await NextFrame();
  throw std::runtime_error("the service went away");
}

TEST_F(Portrait, AnUnwritableFileIsLoggedWithItsKindAndTheGameGoesOn) {
  // A file where the folder should be.
  ASSERT_FALSE(WriteFileAtomically(Application::dataFolder() / "facebook", "x"));
  const auto picture = SmallPicture();
  // The save fails, yet the picture must still be in use for this run.
  Account::SetUserPortraitTex(picture);
  EXPECT_TRUE(Logged("InputOutput: "));
  EXPECT_TRUE(Logged("InputOutput:SaveProfilePicture"));
  EXPECT_EQ(Account::userPortraitTex(), picture);
}

// Another user who could once write to the data folder put a link at the portrait folder's name.
TEST_F(Portrait, IsNeitherWrittenNorReadThroughALinkAtItsFolder) {
  const TemporaryFolder elsewhere;
  // A readable picture waits behind the link, so a null from the load means that the link was not
  // followed.
  ASSERT_FALSE(WriteFileAtomically(elsewhere.path() / "facebookProfilePicture.png", EncodePng(Image(1, 1, {}))));
  std::filesystem::create_symlink(elsewhere.path(), Application::dataFolder() / "facebook");
  const auto picture = SmallPicture();
  Account::SetUserPortraitTex(picture);
  EXPECT_TRUE(Logged("InputOutput:SaveProfilePicture"));
  EXPECT_EQ(Account::LoadProfilePicture(), nullptr);
  // The picture set above is 2 by 2, so a write through the link would change these bytes.
  EXPECT_EQ(ReadFile(elsewhere.path() / "facebookProfilePicture.png"), EncodePng(Image(1, 1, {})));
}

TEST_F(Portrait, OfflineTheWaitForTheServicesPictureEndsOnItsFirstStep) {
  // No probe has found a connection in a bare engine.
  const auto profile = std::make_shared<PlatformUserProfile>(PlatformUserProfile{.id = "g1"});
  int calls = 0;
  // Starts as a picture, so that null can only have come from the callback.
  std::shared_ptr<Texture> handedOver = SmallPicture();
  const auto done = [&](const std::shared_ptr<Texture>& picture) {
    ++calls;
    handedOver = picture;
  };
  ManagerComponent::instance().StartRoutine(Account::DownloadGPGSPicture(profile, done));
  // No Step has run: the callback came from within StartRoutine.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(handedOver, nullptr);

  // One that is there at the first look is handed over a frame later.
  profile->image = SmallPicture();
  ManagerComponent::instance().StartRoutine(Account::DownloadGPGSPicture(profile, done));
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(handedOver, profile->image);
}

TEST_F(Portrait, AFailedWaitIsAWarningWithItsMessageAndChangesNothing) {
  const auto before = Account::userPortraitTex();
  ManagerComponent::instance().StartRoutine(Account::ReportingFailures(Broken()));
  Step(2);
  EXPECT_TRUE(Logged("There was an error downloading GPGSPicture: the service went away "));
  EXPECT_EQ(Account::userPortraitTex(), before);
}

TEST_F(Portrait, OfflineTheSignedInPlayersPictureIsNotAwaited) {
  const auto& player = GamesService::instance().localUser();
  player->authenticated = true;
  const auto before = Account::userPortraitTex();
  Account::DownloadGPGSPicture();
  // Arrives after the request, so a routine still waiting for it would take it up in the steps
  // below.
  player->image = SmallPicture();
  Step(3);
  EXPECT_EQ(Account::userPortraitTex(), before);
}

}  // namespace
}  // namespace fk
