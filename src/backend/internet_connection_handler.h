// The game's one no-internet dialog. It closes by itself when the connection returns.
#pragma once

#include "core/internet_connectivity_manager.h"
#include "engine/delegate.h"

namespace fk::InternetConnectionHandler {

// Who found the connection gone: the watcher, a player action, or the report at the end of a fight.
enum class HandleNoInternetType { PersistentCheck, OnActionCheck, AfterFightCheck };

// `whenInternetConnected` runs if the connection returns before the player dismisses the dialog. While one is shown
// a request is dropped, with its action, except that the one after a fight replaces it.
void HandleNoInternet(HandleNoInternetType checkType, Action whenInternetConnected = nullptr);

// The handler for the connectivity watcher.
void OnInternetConnectionStatusChanged(ConnectionState state);

}  // namespace fk::InternetConnectionHandler
