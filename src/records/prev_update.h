#pragma once

#include "engine/date_time.h"
#include "records/storage_entity.h"

namespace fk {

// The backend's note of an account's last change and last daily reward. The game never builds or receives one, so it
// has neither JSON nor a hash text.
class PrevUpdate : public UserStorageEntity {
 public:
  std::string entityType() const override { return "Updated"; }
  std::string ToString() const override { return ""; }

  std::optional<Ticks> t;
  std::optional<std::string> dId;
  std::optional<int> dailyListId;
  std::optional<int> dailyItemId;
  std::optional<Ticks> dailyTimestamp;
};

}  // namespace fk
