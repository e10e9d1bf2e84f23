#include "platform/bridge/java_bridge.h"
#include "platform/camera_texture.h"

namespace fk {

void DefineCameraPlugin(JavaBridge& bridge) {
  JavaType& plugin = bridge.Define("com.qrvPlugin.CameraPlugin.CameraPlugin");
  plugin.Constructor([] {});
  // The simulated camera tells its angles whether it is open or not.
  plugin.Static("ChooseBackCamera", [] {}).Static("OpenCamera", [] {}).Static("CloseCamera", [] {});
  plugin.Static("getHorizontalViewAngleOfBackCamera", [] { return CameraTexture::kHorizontalAngle; });
  plugin.Static("getVerticalViewAngleOfBackCamera", [] { return CameraTexture::kVerticalAngle; });
}

}  // namespace fk
