/*
 * Ties an owned companion's id to its catalogue record, which is sought when the id is set and
 * again on use if none was available then.
 */
#include "records/companion.h"

#include "engine/json.h"
#include "engine/log.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// The values tell the two callers apart in the log.
enum class Lookup { OnAssignment = 1, OnUse = 2 };

std::shared_ptr<Companion> FindCompanion(int id, Lookup lookup) {
  const AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  // Null rather than a placeholder, so that baseCompanion() tries again later.
  if (!store) return nullptr;
  if (auto found = store->allCompanions.Find(id)) return found;

  LogWarning("This would be NullReference because of not finished companions functionality ({}).",
             static_cast<int>(lookup));
  // Cached like a real record, so the look-up and the warning do not repeat until the id is set
  // again.
  auto placeholder = std::make_shared<Companion>();
  placeholder->name = "wut?";
  return placeholder;
}

}  // namespace

void Companion::MapJson(JsonMapper& json) { JSON_MEMBERS(json, id, name); }

void OwnedCompanion::SetCompanionId(int id) {
  companionId_ = id;
  baseCompanion_ = FindCompanion(id, Lookup::OnAssignment);
}

const std::shared_ptr<Companion>& OwnedCompanion::baseCompanion() const {
  if (!baseCompanion_) baseCompanion_ = FindCompanion(companionId_, Lookup::OnUse);
  return baseCompanion_;
}

void OwnedCompanion::MapJson(JsonMapper& json) {
  // Uses the setter, so that the record follows the id.
  json.Property("companionId", *this, &OwnedCompanion::companionId, &OwnedCompanion::SetCompanionId);
}

}  // namespace fk
