// The names and numbers of the system that the dialogs plug-in and its callers both speak.
#pragma once

namespace fk {

inline constexpr char kNativeDialogsClass[] = "qrvPlugin.NativeDialogs";
inline constexpr char kClickListener[] = "android.content.DialogInterface$OnClickListener";
inline constexpr char kCancelListener[] = "android.content.DialogInterface$OnCancelListener";
inline constexpr char kAudioFocusListener[] = "android.media.AudioManager$OnAudioFocusChangeListener";

// What a click listener is told.
inline constexpr int kPositiveButton = -1;
inline constexpr int kNegativeButton = -2;
inline constexpr int kNeutralButton = -3;
inline constexpr int kEnterKey = 3322;

}  // namespace fk
