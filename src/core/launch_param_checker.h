#pragma once

namespace fk::LaunchParamChecker {

// If the game was opened from one of its notifications, tells the analytics service which one, once.
void CheckForLaunchParams();

}  // namespace fk::LaunchParamChecker
