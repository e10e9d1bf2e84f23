/*
 * Takes a JSON text from a static field of the Android activity, empties the field, and reports
 * the launchedFrom value in it to analytics.
 */
#include "core/launch_param_checker.h"

#include <string>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "platform/analytics.h"
#include "platform/bridge/java_object.h"

namespace fk::LaunchParamChecker {
namespace {

constexpr char kLaunchParamsField[] = "launchParams";

struct LaunchParams {
  void MapJson(JsonMapper& json) { JSON_MEMBERS(json, launchedFrom); }

  std::string launchedFrom;
};

struct Handles {
  JavaObject currentActivity;
};

const JavaObject& Activity() {
  JavaObject& activity = Singleton<Handles>().currentActivity;
  // A null result is not kept for good: the next call asks again.
  if (!activity) activity = CurrentActivity();
  return activity;
}

std::string GetLaunchParams() { return Activity() ? Activity().GetStatic<std::string>(kLaunchParamsField) : ""; }

void DeleteLaunchParams() {
  if (Activity()) Activity().SetStatic(kLaunchParamsField, std::string());
}

}  // namespace

void CheckForLaunchParams() {
  const std::string text = GetLaunchParams();
  // Emptied before parsing, so that a text that fails to parse is logged once and not met again by
  // the next call.
  DeleteLaunchParams();
  if (text.empty()) return;
  try {
    const auto params = FromJson<std::optional<LaunchParams>>(text);
    // A launchedFrom of "daily" is sent as "Clicks:Notification:daily".
    if (params && !params->launchedFrom.empty()) Analytics::DesignEvent("Clicks:Notification:" + params->launchedFrom);
  } catch (const JsonError&) {
    LogError("Bad launch params: {}", text);
  }
}

}  // namespace fk::LaunchParamChecker
