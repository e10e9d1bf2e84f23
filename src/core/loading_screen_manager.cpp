/*
 * Switches one overlay object on and off and holds one action to run when it is hidden. The hub's
 * onUpdate drives OnFrame, which may switch the object off for a dialog while visible_ stays set.
 */
#include "core/loading_screen_manager.h"

#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "ui/text_2d.h"

namespace fk {

LoadingScreenManager& LoadingScreenManager::instance() { return Singleton<LoadingScreenManager>(); }

LoadingScreenManager::LoadingScreenManager() {
  ManagerComponent::instance().onUpdate.Add(this, &LoadingScreenManager::OnFrame);
}

void LoadingScreenManager::InitLoadingScreen() {
  loadingScreen_ = Instantiate(Resources::LoadTemplate(kTemplatePath));
  loadingScreen_->KeepAcrossScenes();
  infoText2D_ = loadingScreen_->Get<LoadingScreenActions>()->infoText2D;
}

void LoadingScreenManager::ShowLoadingScreen(const std::string& infoText, Action executeOnHide) {
  executeOnHide_ = std::move(executeOnHide);
  if (!loadingScreen_) return;
  infoText2D_->SetText(infoText);
  loadingScreen_->SetActive(true);
  visible_ = true;
}

void LoadingScreenManager::HideLoadingScreen(bool cancelExecuteOnHide) {
  if (loadingScreen_) {
    loadingScreen_->SetActive(false);
    visible_ = false;
  }
  // The overlay is off by now, and visible() is already false for the action.
  if (!cancelExecuteOnHide) executeOnHide_();
  executeOnHide_ = nullptr;
}

void LoadingScreenManager::OnFrame() {
  // Needs no null check: visible_ becomes true only in ShowLoadingScreen, after loadingScreen_ was
  // found to exist.
  if (visible_) loadingScreen_->SetActive(!DialogsManager::instance().HasImportantDialogs());
}

}  // namespace fk
