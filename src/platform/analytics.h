// The local stand-in for an analytics service. Events are lines of "analytics.log" in the data folder, which is kept
// to a bounded size. Nothing leaves the machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fk::Analytics {

enum class Flow { Source, Sink };
enum class Progression { Start, Complete, Fail };

// Makes the service's settings object. It records nothing until Initialize.
void CreateSettings();
void SetBuild(std::string build);
// The keys only have to be there, and are not kept.
void Initialize(std::string_view gameKey, std::string_view secretKey);
// Records nothing more, until it is initialised again.
void Stop();
bool isInitialized();

// Goes with every later event. An empty text clears it.
void SetCustomDimension1(std::string value);
const std::string& customDimension1();

// Recorded as "design ID" or "design ID VALUE".
void DesignEvent(std::string_view id, std::optional<float> value = std::nullopt);
// "resource Sink:Coins:Store:Name 120"
void ResourceEvent(Flow flow, std::string_view currency, double amount, std::string_view itemType,
                   std::string_view itemId);
// "progression Start:Fight:001_Trunkle:003"
void ProgressionEvent(Progression status, std::string_view first, std::string_view second, std::string_view third);
// "business USD:Coins:Name:Store 199"
void BusinessEvent(std::string_view currency, int cents, std::string_view itemType, std::string_view itemId,
                   std::string_view cartType);

// The events on file in the forms above, oldest first, those of earlier runs included.
std::vector<std::string> ReadEvents();

}  // namespace fk::Analytics
