/*
 * Keeps the time at which an unbroken row of busy answers began and turns it into a visible note.
 * OnBusy sets that time, OnOtherOutcome clears it and hides the note, and OnFrame, run by the
 * manager's update event, compares it with the clock.
 */
#include "backend/server_busy_note.h"

#include "core/manager_component.h"
#include "engine/clock.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/singleton.h"

namespace fk {

ServerBusyNote& ServerBusyNote::instance() { return Singleton<ServerBusyNote>(); }

ServerBusyNote::ServerBusyNote() { ManagerComponent::instance().onUpdate.Add(this, &ServerBusyNote::OnFrame); }

void ServerBusyNote::OnBusy() {
  // Only the first answer counts: with busy answers at 100 s and 115 s, the note is due at 120 s,
  // not at 135 s.
  if (!busySince_) busySince_ = Time::real();
}

void ServerBusyNote::OnOtherOutcome() {
  busySince_.reset();
  if (note_) note_->SetActive(false);
}

bool ServerBusyNote::visible() const { return note_ && note_->activeSelf(); }

// Between the busy answers too, which come seconds apart once the pauses have grown.
void ServerBusyNote::OnFrame() {
  if (!busySince_ || Time::real() - *busySince_ < kSecondsBeforeShown || visible()) return;
  // Made once and afterwards only hidden, so a later row shows the same object again.
  if (!note_) {
    note_ = Instantiate(Resources::LoadTemplate(kTemplatePath));
    note_->KeepAcrossScenes();
  }
  note_->SetActive(true);
}

}  // namespace fk
