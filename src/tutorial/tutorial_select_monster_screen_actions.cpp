/*
 * Lets a new player pick one of three starters, name it and receive it from the backend.
 * ScreenOnEnter fills in the starters; Select leads to the name entry, then to an account if there
 * is none yet, and then to CreateMonster, whose reply stores the monster and starts the first
 * fight. selectedMonsterId_ marks a choice in progress and holds off another until the entry is
 * cancelled or the backend refuses. Signing in is the other way through: an account that already
 * has monsters goes straight to the main screen.
 */
#include "tutorial/tutorial_select_monster_screen_actions.h"

#include <algorithm>

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "challenges/challenges_manager.h"
#include "core/devices/popups.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "platform/analytics.h"
#include "records/monster.h"
#include "records/name_generator.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "social/manage_account_info_screen_actions.h"
#include "social/social_platform_leaderboards.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr int kViewWidth = 1024;
constexpr int kViewHeight = 512;

// Both the filling in of the screen and Select go by this order, so starter 1 on the screen is
// also the one that Select(1) takes.
std::array<int, 3> StarterIds() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  return {store.defaultMonster1Id, store.defaultMonster2Id, store.defaultMonster3Id};
}

void RecordFirstMonster(const AllPersistentInfo& store, const Monster& monster) {
  // What the player holds at the start is reported as income, so that later spending has something
  // to be set against.
  const std::pair<const char*, int> holdings[] = {{"Coins", store.currency1.intValue()},
                                                  {"Mutagens", store.currency2.intValue()},
                                                  {"MonsterSlots", store.userInfo->monsterSlots()}};
  for (const auto& [currency, amount] : holdings) {
    Analytics::ResourceEvent(Analytics::Flow::Source, currency, amount, "Initial", "Initial");
  }
  Analytics::DesignEvent("Vadaruzuziva:Monster:Initial:" + monster.analyticsName());
}

}  // namespace

void TutorialSelectMonsterScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const auto registry = MenuScreenToSceneObjectLinker::instance();
  // The camera draws into a texture that monster3DForTutorial shows, which puts the 3D models
  // inside the flat interface. ScreenOnExit has to clear both uses to let the texture go.
  main3DCamera->targetTexture = std::make_shared<RenderTexture>(kViewWidth, kViewHeight);
  monster3DForTutorial->mainTexture = main3DCamera->targetTexture;
  registry->screenBackground->SetActive(true);

  const std::array<int, 3> ids = StarterIds();
  // The ids are checked together before the first starter is filled in, so the loop can look each
  // one up without a test of its own.
  if (!std::ranges::all_of(ids, [&](int id) { return store.allMonsters.contains(id); })) {
    LogInfo("TutorialSelectMonsterOnEnter. Wrong ids: {}; {}; {}", ids[0], ids[1], ids[2]);
    return;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Starter& starter = starters[i];
    const Monster& monster = *store.allMonsters.at(ids[i]);
    Ref<Animator> animator;
    starter.visual = VisualItemsLoader::LoadMonster3DVisual(ids[i], animator);
    starter.visual->SetParent(starter.holder, Keep::LocalPose);
    // Children included, so that the whole model is drawn by whichever camera draws its holder.
    starter.visual->SetLayerRecursively(starter.holder->layer);
    starter.name->SetText(monster.name);
    starter.attack->SetText(std::to_string(monster.baseAttack));
    starter.defence->SetText(std::to_string(monster.baseDefence));
    starter.luck->SetText(std::to_string(monster.baseLuck));
    starter.health->SetText(std::to_string(monster.health));
  }
  selectedMonsterId_ = kNoMonster;
  // Signing in is offered only while the player has no id yet.
  hideWhenSignedIn->SetActive(!store.userInfo->deviceId);
  registry->screenTutorialSelectMonster->SetActive(true);
}

void TutorialSelectMonsterScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  const auto registry = MenuScreenToSceneObjectLinker::instance();
  registry->screenBackground->SetActive(false);
  registry->screenTutorialSelectMonster->SetActive(false);
  for (Starter& starter : starters) {
    // There is no model if ScreenOnEnter stopped at a wrong id.
    if (starter.visual) starter.visual->Destroy();
  }
  main3DCamera->targetTexture = nullptr;
  monster3DForTutorial->mainTexture = nullptr;
}

void TutorialSelectMonsterScreenActions::Select(int starter) {
  // Further taps are ignored while a choice is being named or sent. The index must be 0 to 2; the
  // array's at() throws for others.
  if (selectedMonsterId_ == kNoMonster) SelectMonster(StarterIds().at(starter));
}

void TutorialSelectMonsterScreenActions::SelectMonster(int monsterId) {
  selectedMonsterId_ = monsterId;
  const std::string& kind = AllPersistentInfo::instance().allMonsters.at(monsterId)->name;
  qrvPlugin::Popups::ShowKeyboardInput(Translate("DIALOG_ENTER_NAME_MSG"), Translate("DIALOG_ENTER_NAME_TITLE"),
                                       NameGenerator::GetFullName(std::nullopt, kind),
                                       {this, &TutorialSelectMonsterScreenActions::MonsterNameInputCallback});
}

void TutorialSelectMonsterScreenActions::MonsterNameInputCallback(const std::optional<std::string>& returnedString) {
  // No string means the entry was cancelled. Clearing the choice lets the player tap a starter
  // again.
  if (!returnedString) {
    selectedMonsterId_ = kNoMonster;
    return;
  }
  selectedMonsterDisplayName_ = OwnedMonster::NameFromEntry(*returnedString);
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  // With an id the monster can be created at once. Otherwise the user data must be fetched and
  // adopted first, because the new monster belongs to that id.
  if (AllPersistentInfo::instance().userInfo->deviceId) return CreateMonster();

  BackendAPI::instance().GetUserData({.tosTimestamp = AllPersistentInfo::tempTosTimestamp()},
                                     {this, [this](const std::shared_ptr<UserDataResponse>& account) {
                                        if (AdoptAccount(*account)) CreateMonster();
                                      }});
}

bool TutorialSelectMonsterScreenActions::AdoptAccount(const UserDataResponse& account) {
  // The request has already carried the timestamp, so it is dropped whether or not the account is
  // accepted.
  AllPersistentInfo::SetTempTosTimestamp(std::nullopt);
  // On a refusal nothing is saved, and both callers stop there.
  if (!BackendCalls::instance().Callback_GetUserInfo_initial(account)) return false;
  // This is the only copy of the player's id.
  AllPersistentInfo::SaveToPlayerPrefs();
  return true;
}

void TutorialSelectMonsterScreenActions::CreateMonster() {
  BackendAPI::instance().AddFirstUserOwnedMonster(
      selectedMonsterId_, selectedMonsterDisplayName_,
      {this, &TutorialSelectMonsterScreenActions::Callback_AddFirstUserOwnedMonster});
}

void TutorialSelectMonsterScreenActions::Callback_AddFirstUserOwnedMonster(
    const std::shared_ptr<SimpleResponse>& response) {
  if (response->message != "ok") {
    // Frees the choice, so that the player can pick again after the failure.
    selectedMonsterId_ = kNoMonster;
    LoadingScreenManager::instance().HideLoadingScreen(false);
    AllPersistentInfo::HandleTotalFail();
    return;
  }
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // If the player already owns a monster, the reply adds no second one, and neither the analytics
  // nor the first fight is repeated.
  if (!store.userOwnedMonsters_list.empty()) return;

  const auto monster = std::make_shared<OwnedMonster>(store.userInfo->deviceId);
  monster->SetMonsterId(selectedMonsterId_);
  monster->SetDisplayName(selectedMonsterDisplayName_);
  monster->HealthRegen(false);
  // The map and the list share one object, so a change made through either shows in both.
  store.userOwnedMonsters.Add(selectedMonsterId_, monster);
  store.userOwnedMonsters_list.push_back(monster);
  // Saved before the fight and the challenges start, so the starter is already kept if the game
  // quits during them.
  AllPersistentInfo::SaveToPlayerPrefs();
  RecordFirstMonster(store, *store.allMonsters.at(selectedMonsterId_));

  TutorialManager::StartFirstFight();
  ChallengesManager& challenges = ChallengesManager::instance();
  // The challenges are topped up first, and only then told of the new monster.
  challenges.AddRandomChallengesIfNeeded(store.randomChallengeCountUpdateTimestamp, store.userInfo->maxMonsterLevel,
                                         true);
  challenges.MonsterAcquired(*monster, 1);
}

void TutorialSelectMonsterScreenActions::SignInClick() {
  Analytics::DesignEvent("Social:SignIn:Initial:Init");
  signInDialog_ =
      DialogsManager::instance().ShowDialogSignIn(&CloseDialog, {this, &TutorialSelectMonsterScreenActions::OnSignIn});
}

void TutorialSelectMonsterScreenActions::OnSignIn(SignInOptions whereToSignIn, Delegate<void(bool)> onSignInCallback) {
  // Captures nothing of the screen, since it may run after the screen has gone. It reports an
  // empty string once the account is adopted and loaded.
  const auto processUserData = [](const UserDataChange& userDataBase, Delegate<void(const std::string&)> onResult) {
    BackendAPI::instance().GetUserData(userDataBase, [onResult](const std::shared_ptr<UserDataResponse>& account) {
      if (!AdoptAccount(*account)) return;
      AllPersistentInfo::instance().LoadInfo(false, false);
      onResult("");
    });
  };
  // Holds a Ref instead of the bare pointer, because the player may have left before the answer
  // comes. The dialog's callback runs either way, and the loading screen is hidden last, after
  // success and failure alike.
  const auto onResult = [screen = Ref(this), whereToSignIn, onSignInCallback](bool signedIn) {
    onSignInCallback(signedIn);
    if (signedIn && screen) screen->OnSignedIn(whereToSignIn);
    LoadingScreenManager::instance().HideLoadingScreen(false);
  };
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  ManageAccountInfoScreenActions::SignIn(whereToSignIn, processUserData, onResult,
                                         ManageAccountInfoScreenActions::SignInPlace::Initial, true, true, false);
}

void TutorialSelectMonsterScreenActions::OnSignedIn(SignInOptions where) {
  // The member is cleared before the dialog is hidden, so it no longer refers to a dialog on its
  // way out.
  DialogsManager::instance().HideDialog(std::exchange(signInDialog_, nullptr));
  if (where == ManageAccountInfoScreenActions::PlatformOption()) SocialPlatformLeaderboards::SendAllScores(true, false);
  // An account without monsters stays here to choose a starter, now without the offer to sign in.
  // One with monsters needs no starter and moves on.
  if (AllPersistentInfo::instance().userOwnedMonsters_list.empty()) {
    hideWhenSignedIn->SetActive(false);
  } else {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  }
}

}  // namespace fk
