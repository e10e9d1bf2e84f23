/*
 * Answers whether location is on from the location service, within the call itself, and leaves
 * opening the settings page to the permission granter.
 */
#include "core/devices/location_settings.h"

#include "core/devices/permissions.h"
#include "platform/location_service.h"

namespace fk::qrvPlugin::LocationSettings {

void Default::IsActive(const Delegate<void(bool)>& callback) {
  callback(LocationService::instance().isEnabledByUser());
}

void Android::ShowSettings() { Permissions::AndroidPermissionGranter::ShowLocationSettings(); }

}  // namespace fk::qrvPlugin::LocationSettings
