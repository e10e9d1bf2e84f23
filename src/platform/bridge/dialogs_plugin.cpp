/*
 * Shows the game's native dialogs as sheets, and plays the phone's audio focus and screen-on
 * setting. A request holds the texts and listeners of one dialog; NativeDialog turns it into a
 * form, and Answer closes the sheet and calls the chosen listener on the Java thread. The listener
 * gets a dialog object from which GetDialogText reads the entered text. Audio focus is separate,
 * with a list of listeners shared by its handlers.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bridge/dialog_interface.h"
#include "platform/bridge/java_bridge.h"
#include "platform/sheets/sheet.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

// Its state is the text that was entered, which no longer changes once a listener has it.
constexpr char kDialogClass[] = "android.app.AlertDialog";
constexpr int kMaxButtons = 3;

struct DialogRequest {
  std::string title;
  std::string message;
  std::vector<std::string> captions;
  JavaObject clickListener;
  JavaObject cancelListener;
  // None for a message box.
  std::optional<std::string> text;
  bool masked = false;
};

class NativeDialog : public Sheet {
 public:
  explicit NativeDialog(DialogRequest request)
      : Sheet(request.text ? "TextEntry" : "MessageBox", request.title), request_(std::move(request)) {}

  void Fill(SheetForm& form) override {
    form.Label(request_.message);
    // The field edits the request's own text, which Answer later reads. Its action answers with
    // the Enter key's number instead of a button's.
    if (request_.text) form.TextField(*request_.text, request_.masked, [this] { Answer(kEnterKey); });

    const int count = std::min<int>(request_.captions.size(), kMaxButtons);
    for (int i = 0; i < count; ++i) {
      const bool isLast = i == count - 1;
      // The first caption is positive, the last of several negative and one between them neutral.
      // So two captions give -1, -2, and three give -1, -3, -2. A single caption is positive, as
      // the first test wins, and captions after the third are not shown.
      const int which = i == 0 ? kPositiveButton : isLast ? kNegativeButton : kNeutralButton;
      // Named by their roles, so that scripts need not know the language.
      const char* name = i == 0 ? "Positive" : isLast ? "Negative" : "Neutral";
      form.footer.push_back(
          {.caption = request_.captions[i], .action = [this, which] { Answer(which); }, .name = name});
    }
  }

  void OnBack() override { Answer(std::nullopt); }

 private:
  // An empty `which` means that the dialog was cancelled, and selects the other listener.
  void Answer(std::optional<int> which) {
    Close();
    JavaBridge& bridge = JavaBridge::instance();
    // The dialog object is given the text as it stands now; a message box gives an empty one.
    const JavaObject dialog = bridge.Find(kDialogClass).Make(request_.text.value_or(""));
    const JavaObject listener = which ? request_.clickListener : request_.cancelListener;
    // Without a listener the sheet still closes, and nobody is told.
    if (!listener) return;
    bridge.PostToJavaThread(
        [=] { which ? listener.Call("onClick", dialog, *which) : listener.Call("onCancel", dialog); });
  }

  DialogRequest request_;
};

void ShowMessageBox(std::string title, std::string message, std::vector<std::string> captions,
                    JavaOf<kClickListener> onClick, JavaOf<kCancelListener> onCancel, int /*theme*/) {
  // The text is left out, which makes this a message box; ShowKeyboardInput sets it even when the
  // default is empty.
  Sheets::Open<NativeDialog>(DialogRequest{title, message, captions, onClick, onCancel});
}

void ShowKeyboardInput(std::string title, std::string message, std::string defaultText, bool passwordMode,
                       std::vector<std::string> captions, JavaOf<kClickListener> onClick,
                       JavaOf<kCancelListener> onCancel, int /*theme*/) {
  Sheets::Open<NativeDialog>(DialogRequest{title, message, captions, onClick, onCancel, defaultText, passwordMode});
}

// Those who were granted the focus form a stack, and changes go to the one on top.
void DefineAudioFocus(JavaBridge& bridge, JavaType& plugin) {
  constexpr int kFailed = 0;
  constexpr int kGranted = 1;
  // Shared by the three handlers below, which hold it after this function has returned.
  const auto holders = std::make_shared<std::vector<JavaObject>>();

  plugin.Method("isMusicActive", [] { return SimulatedPhone::instance().audio.otherMusicPlaying; });
  plugin.Method("requestAudioFocus", [holders](JavaOf<kAudioFocusListener> listener, int /*stream*/, int /*hint*/) {
    SimulatedPhone::AudioSystem& audio = SimulatedPhone::instance().audio;
    if (!audio.grantsFocus) return kFailed;
    audio.otherMusicPlaying = false;
    // A listener that asks twice is on the stack twice, but abandoning removes all its entries,
    // wherever they stand.
    holders->push_back(listener);
    return kGranted;
  });
  plugin.Method("abandonAudioFocus", [holders](JavaOf<kAudioFocusListener> listener) {
    std::erase(*holders, listener);
    return kGranted;
  });
  SimulatedPhone::instance().audio.focusChanged.Add([&bridge, holders](int change) {
    if (holders->empty()) return;
    // The top listener is picked when the change happens, so a later request or abandonment does
    // not redirect a call already posted.
    bridge.PostToJavaThread([listener = holders->back(), change] { listener.Call("onAudioFocusChange", change); });
  });
}

}  // namespace

void DefineDialogsPlugin(JavaBridge& bridge) {
  // These need no members, but their names must be known: Answer looks up the dialog class with
  // Find, which throws for an unknown one.
  for (const char* name : {kDialogClass, kClickListener, kCancelListener, kAudioFocusListener}) bridge.Define(name);

  JavaType& plugin = bridge.Define(kNativeDialogsClass);
  plugin.Constructor([](JavaActivity) {});
  plugin.Method("ShowMessageBox", ShowMessageBox);
  plugin.Method("ShowKeyboardInput", ShowKeyboardInput);
  plugin.Method("GetDialogText", [](JavaOf<kDialogClass> dialog) { return dialog.state<std::string>(); });
  plugin.Method("setKeepScreenOn", [](bool on) { SimulatedPhone::instance().keepScreenOn = on; });
  plugin.Method("getKeepScreenOn", [] { return SimulatedPhone::instance().keepScreenOn; });
  DefineAudioFocus(bridge, plugin);
}

}  // namespace fk
