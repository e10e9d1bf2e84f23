#pragma once

#include <memory>

#include "records/storage_entity.h"

namespace fk {

class Companion : public PersistentStorageEntity {
 public:
  std::string entityType() const override { return "Companion"; }
  std::string ToString() const override { return std::to_string(id); }
  void MapJson(JsonMapper& json);

  std::string name;
};

class OwnedCompanion {
 public:
  OwnedCompanion() = default;
  explicit OwnedCompanion(int companionId) { SetCompanionId(companionId); }

  int companionId() const { return companionId_; }
  void SetCompanionId(int id);
  // Null while the player data is not available; a placeholder for an id that the catalogue lacks.
  const std::shared_ptr<Companion>& baseCompanion() const;

  std::string ToString() const { return std::to_string(companionId_); }
  void MapJson(JsonMapper& json);

 private:
  int companionId_ = 0;
  mutable std::shared_ptr<Companion> baseCompanion_;
};

}  // namespace fk
