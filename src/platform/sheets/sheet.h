// The phone's own panels, drawn over the game in a plain style and in English. While one is open the game gets no
// input. They need no time scale, survive scene loads, and work while the game is paused.
//
//   class Question : public Sheet {
//    public:
//     Question() : Sheet("Question", "Local stand-in") {}
//     void Fill(SheetForm& form) override {
//       form.Label("Nothing is published");
//       form.Buttons({{"Share (test)", [this] { Answer(true); }}, {"Cancel", [this] { OnBack(); }}});
//     }
//   };
//   Sheets::Open<Question>();
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace fk {

struct SheetButton {
  std::string caption;
  std::function<void()> action;
  bool enabled = true;
  // For scripts, whatever the language. The caption when empty.
  std::string name{};
};

// One line of a sheet.
struct SheetRow {
  enum class Kind { Label, Note, Entry, Switch, TextField, Button };

  Kind kind = Kind::Label;
  std::string name;
  std::string text;
  // The second line of a row, and what stands at its right end.
  std::string detail;
  std::string value;
  bool on = false;
  std::function<void()> action;
};

// What a sheet shows, from the top down. Rows that do not fit are put on further pages.
struct SheetForm {
  // Wrapped text; a note is smaller and paler.
  void Label(std::string text);
  void Note(std::string text);
  // A line of a list. With an action it can be tapped.
  void Entry(std::string name, std::string text, std::string detail, std::string value,
             std::function<void()> action = {});
  void Switch(std::string name, std::string text, std::string detail, bool on, std::function<void(bool)> set);
  // Takes all typing, so a sheet has one at most. The text must be a member of the sheet.
  void TextField(std::string& text, bool masked, std::function<void()> enter);
  // As wide as the sheet.
  void Button(std::string caption, std::function<void()> action);

  // Side by side at the foot of every page. The first is the main one.
  void Buttons(std::vector<SheetButton> buttons) { footer = std::move(buttons); }
  // Side by side under the title.
  void Tabs(std::vector<SheetButton> buttons, int selected);

  std::vector<SheetRow> rows;
  std::vector<SheetButton> footer;
  std::vector<SheetButton> tabs;
  int selectedTab = 0;
  std::string* editedText = nullptr;
  std::function<void()> onEnter;
};

class Sheet : public Object {
 public:
  Sheet(std::string sheetName, std::string sheetTitle) : name(std::move(sheetName)), title(std::move(sheetTitle)) {}

  std::string name;
  std::string title;
  // Wider, and always as tall as the window allows, for long lists.
  bool large = false;
  int page = 0;

  // Says what the sheet shows now. It is asked again and again, so it must change nothing.
  virtual void Fill(SheetForm& form) = 0;
  // Escape.
  virtual void OnBack() { Close(); }

  // No action runs after this. The sheet itself lives until the running one has returned.
  void Close() { closed_ = true; }
  bool isClosed() const { return closed_; }

 private:
  bool closed_ = false;
};

// Something that can be seen on the topmost sheet, or the notice.
struct SheetItem {
  std::string name;
  std::string text;
  // The state of a switch ("on", "off"), or what stands at the right end of an entry.
  std::string value;
  // Pixels from the bottom left.
  Rect rect;
  bool touchable = false;
};

namespace Sheets {

// The layer of all that is drawn for the phone.
inline constexpr char kLayer[] = "Phone";

// Lies on top of those that are open, and hides them until it is closed.
void Open(std::unique_ptr<Sheet> sheet);
template <class T, class... Args>
T& Open(Args&&... args) {
  auto sheet = std::make_unique<T>(std::forward<Args>(args)...);
  T& opened = *sheet;
  Open(std::move(sheet));
  return opened;
}

// Null when none is open.
Sheet* top();

// A line at the top of the window that takes no input and goes by itself. It replaces the one before.
void ShowNotice(std::string text);

// For the test driver. The first item of an open sheet is the sheet itself, with its name and title.
std::vector<SheetItem> VisibleItems();

}  // namespace Sheets

}  // namespace fk
