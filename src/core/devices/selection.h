// Which implementation stands behind each device facade in this build. Nothing else makes that choice.
#pragma once

namespace fk::qrvPlugin {

// Each line declares the chosen class in its facade's namespace; the facade's header defines it.
// NOLINTBEGIN(bugprone-forward-declaration-namespace)
// clang-format off
namespace Bluetooth        { using Selected = struct Android; }
namespace Facebook         { using Selected = struct AndroidIOS; }
namespace Geofencing       { using Selected = struct Android; }
namespace IAPs             { using Selected = class AndroidGooglePlay; }
namespace LocationSettings { using Selected = struct Android; }
namespace Motion           { using Selected = struct Android; }
namespace Notifications    { using Selected = struct Android; }
namespace Pedometer        { using Selected = struct Android; }
namespace Permissions      { using Selected = class AndroidPermissionGranter; }
namespace SaveToGallery    { using Selected = struct Android; }
namespace Vibration        { using Selected = struct iOS; }
using SelectedSocialPlatform = struct GooglePlayManager;
// clang-format on
// NOLINTEND(bugprone-forward-declaration-namespace)

}  // namespace fk::qrvPlugin
