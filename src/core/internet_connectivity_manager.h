#pragma once

#include <string>

#include "engine/event.h"
#include "engine/routine.h"

namespace fk {
struct HttpResponse;
}

namespace fk::qrvPlugin {

// LimitedAccess: something answers, but not what was asked for, as the log-in page of a hotspot does.
enum class ConnectionState { Initializing, NotAvailable, NotConnected, LimitedAccess, Connected };

// Finds out whether the internet can really be reached, by fetching a small file whose text is known: regularly,
// more often while it cannot, and in a quick series when the player returns to the game.
class InternetConnectivityManager : public Object {
 public:
  using Handler = Event<ConnectionState>::Handler;

  static InternetConnectivityManager& instance();
  InternetConnectivityManager();

  ConnectionState currentState() const { return currentState_; }
  bool isConnected() const { return currentState_ == ConnectionState::Connected; }
  bool isCheckingNow() const { return isCheckingNow_; }

  // Probing starts with the first handler and never stops. A handler is told the state at once, if it is known.
  void AddOnChange(Handler handler);
  void RemoveOnChange(const Handler& handler) { onChange_.Remove(handler); }

  // Probes now and reports a change, or else waits for the probe that is under way. Run it on the event hub.
  Routine CheckConnectionState();

  // For tests: probes ask this in place of the network.
  Delegate<ConnectionState()> replacementProbe;

  // Seconds from the end of one probe to the next.
  float checkIntervalWhenAvailable = 15;
  float checkIntervalWhenNotAvailable = 5;
  int onReturnToAppInitialCheckCount = 10;

 private:
  ConnectionState Judge(const HttpResponse& answer) const;
  Routine CheckConnectionState_internal();
  Routine ProbeAndReport();
  Routine SmartCheckerAfterFocusOrUnpause();
  void OnUpdate();
  void OnApplicationFocusOrUnpause(bool activated);

  const std::string checkWwwAddress_;
  const std::string checkResponseContent_;
  ConnectionState currentState_ = ConnectionState::Initializing;
  Event<ConnectionState> onChange_;
  double lastTimeChecked_ = 0;
  // Of the series that follows a return to the game; 0 when none runs.
  int checksLeft_ = 0;
  bool isCheckingNow_ = false;
};

}  // namespace fk::qrvPlugin

namespace fk {
using qrvPlugin::ConnectionState;
using qrvPlugin::InternetConnectivityManager;
}  // namespace fk
