#pragma once

#include <string>

#include "engine/event.h"

namespace fk {

using TextHandler = Delegate<void(const std::string&)>;

// Anything that offers a text and announces its changes.
class IText {
 public:
  virtual ~IText() = default;

  virtual void SetText(std::string text) = 0;
  virtual std::string text() const = 0;
  virtual void AddTextChanged(TextHandler handler) = 0;
  virtual void RemoveTextChanged(const TextHandler& handler) = 0;
};

// What TextWithOnChange and IntWithOnChange share: AddTextChanged also calls the handler at once, with the current
// text.
class ObservableText : public IText {
 public:
  // The plain event, for subscribers that do not want that first call.
  Event<const std::string&> _textChanged;

  void AddTextChanged(TextHandler handler) override {
    _textChanged.Add(handler);
    handler(text());
  }
  void RemoveTextChanged(const TextHandler& handler) override { _textChanged.Remove(handler); }
};

class TextWithOnChange : public ObservableText {
 public:
  void SetText(std::string text) override {
    if (text == text_) return;
    text_ = text;
    _textChanged.Raise(text);
  }
  std::string text() const override { return text_; }

 private:
  std::string text_;
};

}  // namespace fk
