// The way from a place into its fight or conversation, from the map and from the camera screen alike.
#include <utility>

#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/scene_object.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/scanner_screen_actions.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// The place is used up here, even when a fight follows.
void EndConversation(const std::shared_ptr<Place>& place) {
  // The challenges hear of the conversation while the place is still on the visible lists.
  ChallengesManager::instance().UserEndedConversation(place.get());
  // The old index is passed on and -1 is put in its place in one step, so no index is left
  // pointing into the shortened lists.
  ScannerScreenActions::RemovePlaceFromVisibleLists(
      std::exchange(ScannerScreenActions::chosenIndexInAllVisiblePlacesList(), -1));

  SceneObject& map = *MenuScreenToSceneObjectLinker::instance()->screenScanner;
  // A map whose object is inactive is left as it is.
  if (map.activeSelf()) map.Get<ScannerScreenActions>()->RestorePlaces();
  const bool fights = place->content().interactionType == InteractionType::DialogFight;
  GlobalGameStateManager::instance().stateMessage =
      fights ? TStateMessage::ShowFightScreen : TStateMessage::ShowScannerScreen;
}

}  // namespace

// Prepares the enemy, then goes straight to the fight or opens the conversation, whose end is
// handled by EndConversation.
void CameraScreenActions::InitGPSFight() {
  const std::shared_ptr<Place> place = ScannerScreenActions::chosenPlace();
  if (!place) {
    // Waking a tired monster leaves the overlay up for the fight.
    LoadingScreenManager::instance().HideLoadingScreen(false);
    return;
  }

  const IPlaceContent& content = place->content();
  const int monsterId = content.placeObjectId();
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // A place that is not a GeneratedPlace counts as a catalogue spot.
  store.fightType = dynamic_cast<const GeneratedPlace*>(place.get()) ? FightType::GPSRandomSpot : FightType::GPSPOISpot;
  // Stored before the kind of interaction is looked at, because a conversation may lead to a fight
  // too, and EndConversation then sets only the state message.
  store.chosenEnemyMonster = OwnedMonster::GetRandomStatsOwnedMonster(monsterId, content.placeObjectLevel(),
                                                                      store.allMonsters.at(monsterId)->name);
  if (content.interactionType == InteractionType::Fight) {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightScreen;
    return;
  }

  LoadingScreenManager::instance().HideLoadingScreen(false);
  // The callback holds its own share of the place, which keeps it alive until the conversation
  // ends, whatever the lists do meanwhile.
  const auto onEnds = [place] {
    EndConversation(place);
    return true;
  };
  DialogsManager::instance().ShowDialogConversation(onEnds, monsterId, content.conversationIdBeforeFight);
}

}  // namespace fk
