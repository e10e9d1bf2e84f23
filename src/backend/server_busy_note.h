// A small note under the top bars while the backend has answered nothing but "busy" for a while. The game waits
// such a backend out, for as long as it takes; the note tells the player that it waits for the server, and keeps
// trying, instead of hanging in silence. It lies over every screen and dialog, takes no touch, and goes when anything
// else comes back.
#pragma once

#include <optional>

#include "engine/object.h"

namespace fk {

class SceneObject;

class ServerBusyNote : public Object {
 public:
  static constexpr char kTemplatePath[] = "Note_ServerBusy";
  // Of nothing but busy answers, in real seconds, which go on while the game is paused.
  static constexpr double kSecondsBeforeShown = 20;

  static ServerBusyNote& instance();
  ServerBusyNote();

  // The backend answered "busy": the first such answer in a row starts the count.
  void OnBusy();
  // Any other outcome of a call ends the row.
  void OnOtherOutcome();

  bool visible() const;

 private:
  void OnFrame();

  std::optional<double> busySince_;
  Ref<SceneObject> note_;
};

}  // namespace fk
