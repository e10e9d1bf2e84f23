/*
 * Turns the calls that a sheet makes in Fill into plain data: rows from the top down, plus the
 * tabs and the state of the text field. Nothing is measured or drawn here.
 */
#include "engine/text.h"
#include "platform/sheets/sheet.h"

namespace fk {

using Kind = SheetRow::Kind;

// An empty text adds no row, so a sheet can pass an optional line without a check.
void SheetForm::Label(std::string text) {
  if (!text.empty()) rows.push_back({Kind::Label, "Label", std::move(text)});
}

void SheetForm::Note(std::string text) {
  if (!text.empty()) rows.push_back({Kind::Note, "Note", std::move(text)});
}

void SheetForm::Entry(std::string name, std::string text, std::string detail, std::string value,
                      std::function<void()> action) {
  rows.push_back(
      {Kind::Entry, std::move(name), std::move(text), std::move(detail), std::move(value), false, std::move(action)});
}

void SheetForm::Switch(std::string name, std::string text, std::string detail, bool on, std::function<void(bool)> set) {
  // The action sets the opposite of the state at filling time, so the form must be filled anew
  // after each change.
  rows.push_back({Kind::Switch, std::move(name), std::move(text), std::move(detail), on ? "on" : "off", on,
                  [set = std::move(set), on] { set(!on); }});
}

void SheetForm::TextField(std::string& text, bool masked, std::function<void()> enter) {
  // One bullet for each character and not for each byte, so "né" gives two.
  rows.push_back({Kind::TextField, "TextField", masked ? ToUtf8(std::u32string(ToUtf32(text).size(), U'•')) : text});
  // The form keeps the address and typing goes straight into the string, so it has to outlive the
  // form.
  editedText = &text;
  onEnter = std::move(enter);
}

void SheetForm::Button(std::string caption, std::function<void()> action) {
  rows.push_back({.kind = Kind::Button, .name = caption, .text = caption, .action = std::move(action)});
}

void SheetForm::Tabs(std::vector<SheetButton> buttons, int selected) {
  tabs = std::move(buttons);
  selectedTab = selected;
}

}  // namespace fk
