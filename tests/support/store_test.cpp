#include "tests/support/store_test.h"

#include "core/internet_connectivity_manager.h"
#include "engine/preferences.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "scenes/scenes.h"
#include "state/encryption_plugin.h"

namespace fk {
namespace {

void Prepare() {
  EncryptionPlugin::Init(Singleton<Settings>().savePassword);
  // The discard port: a call can be made, and is never answered.
  Singleton<Settings>().backendHost = "http://127.0.0.1:9";
  InternetConnectivityManager::instance().replacementProbe = [] { return ConnectionState::Connected; };
  // The store reports its troubles in dialogs.
  RegisterDialogTemplates();
}

}  // namespace

StoreTest::StoreTest() { Prepare(); }

AllPersistentInfo& StoreTest::ReadSave(std::string_view json) {
  AllPersistentInfo::NullifyInstance();
  Preferences::SetString("prefs", EncryptionPlugin::Encrypt(json));
  return store();
}

AllPersistentInfo& StoreTest::UseStore(std::string_view json) {
  ReadSave(json);
  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  return store();
}

void StoreTest::Restart() {
  RestartEngine();
  Prepare();
}

}  // namespace fk
