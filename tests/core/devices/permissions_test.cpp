/*
 * Requests permissions on the simulated phone, taps through the sheets that open, and compares
 * everything the game noticed as one string. A witness component writes answers, pauses and
 * resumes into that string in the order they arrive, so "no()" means that the answer came before
 * the pause and the resume. Each request takes the string and leaves it empty for the next.
 */
#include "core/devices/permissions.h"

#include "core/devices/location_settings.h"
#include "platform/simulated_phone.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk::qrvPlugin::Permissions {
namespace {

// Notes answers as "yes" and "no", pauses as "(" and resumes as ")".
class Witness : public Component {
 public:
  std::string seen;

  void OnCreate() override {
    AndroidPermissionGranter::permissionRequestCallback().Add(this, [this](bool yes) { seen += yes ? "yes" : "no"; });
  }
  void OnPause(bool paused) override { seen += paused ? "(" : ")"; }
};

class PermissionRequests : public EngineTest {
 public:
  // What the game saw of a request on whose sheet these were tapped.
  std::string Request(Permission permission, const std::vector<const char*>& taps = {}) {
    CrossPlatform::RequestPermission(permission);
    // Nothing may arrive inside the call itself, even if the permission is already granted;
    // answers come with the frames stepped below.
    EXPECT_EQ(witness_.seen, "");
    for (const char* target : taps) TapOnSheet(*this, target);
    Step(2);
    EXPECT_EQ(OpenSheetName(), "");
    return std::exchange(witness_.seen, "");
  }

 private:
  Witness& witness_ = NewObject("Witness").Add<Witness>();
};

using enum Permission;
using enum PermissionStatus;

TEST_F(PermissionRequests, PromptOnlyWhileDeniedAndAlwaysAnswerForTheCamera) {
  EXPECT_EQ(CrossPlatform::IsPermissionGranted(WRITE_EXTERNAL_STORAGE), GRANTED);
  EXPECT_EQ(Request(WRITE_EXTERNAL_STORAGE), "yes");

  EXPECT_EQ(Request(CAMERA, {"Deny"}), "no()");
  EXPECT_EQ(CrossPlatform::IsPermissionGranted(CAMERA), DENIED);
  EXPECT_EQ(Request(CAMERA, {"Don't ask again"}), "no()");
  EXPECT_EQ(CrossPlatform::IsPermissionGranted(CAMERA), BLOCKEDORNEVERASKED);
  // Once blocked, the camera gets its "no" without a sheet, so there is no pause or resume around
  // it.
  EXPECT_EQ(Request(CAMERA), "no");
  // Repeated requests must share one granter and not add another each time.
  EXPECT_EQ(FindComponents<AndroidPermissionGranter>().size(), 1u);
}

TEST_F(PermissionRequests, LeadToTheSettingsPageThatHelpsWithTheLocation) {
  SimulatedPhone& phone = SimulatedPhone::instance();
  EXPECT_EQ(Request(ACCESS_FINE_LOCATION, {"Allow"}), "yes()");
  // With the permission granted and the location on there is nothing to ask, and no answer comes
  // either.
  EXPECT_EQ(Request(ACCESS_FINE_LOCATION), "");

  phone.SetPermission(PhonePermission::Location, PermissionState::Blocked);
  // The settings page sends no answer, only the pause and the resume. The game must ask for the
  // status again to learn of the change.
  EXPECT_EQ(Request(ACCESS_FINE_LOCATION, {"Location", "Done"}), "()");
  EXPECT_EQ(CrossPlatform::IsPermissionGranted(ACCESS_FINE_LOCATION), GRANTED);

  phone.SetLocationOn(false);
  EXPECT_EQ(Request(ACCESS_FINE_LOCATION, {"Use location", "Done"}), "()");
  bool active = false;
  // The callback has run by the time IsActive returns, so its result can be checked on the next
  // line.
  LocationSettings::CrossPlatform::IsActive([&](bool on) { active = on; });
  EXPECT_TRUE(active);
}

}  // namespace
}  // namespace fk::qrvPlugin::Permissions
