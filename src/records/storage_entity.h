// The two families of records. Every record has a JSON form (MapJson), used in the save and on the wire alike, and a
// hash text (ToString), which the backend's envelopes hash and which must therefore never change.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/json_fwd.h"

namespace fk {

class ITableEntity {
 public:
  virtual ~ITableEntity() = default;

  // The kind of record, as the backend files it.
  virtual std::string entityType() const = 0;
  virtual std::string ToString() const = 0;
};

class IPersistentSorageEntity {};

// A catalogue record: the same for every player.
class PersistentStorageEntity : public IPersistentSorageEntity, public ITableEntity {
 public:
  int id = 0;
};

// A record that belongs to one player.
class UserStorageEntity : public ITableEntity {
 public:
  UserStorageEntity() = default;
  explicit UserStorageEntity(std::optional<std::string> deviceId) : deviceId(std::move(deviceId)) {}

  // Whether the backend knows the player.
  bool HasDeviceId() const { return deviceId && !deviceId->empty(); }
  // As screens show it: only its start, since the id is all that the backend asks of a caller and screens end up in
  // screenshots; "new player" while there is none.
  std::string ShownDeviceId() const {
    constexpr std::size_t kShownCharacters = 8;
    if (!HasDeviceId()) return "new player";
    return deviceId->size() <= kShownCharacters ? *deviceId : deviceId->substr(0, kShownCharacters) + "...";
  }

  std::optional<std::string> deviceId;  // Given by the backend.
};

}  // namespace fk
