#pragma once

#include <string>

#include "ui/observable_text.h"

namespace fk {

// A counter that labels can follow. Its text cannot be written.
class IntWithOnChange : public ObservableText {
 public:
  int intValue() const { return intValue_; }
  void SetIntValue(int value) {
    if (value == intValue_) return;
    intValue_ = value;
    _textChanged.Raise(text());
  }

  void SetText(std::string) override {}
  std::string text() const override { return std::to_string(intValue_); }

 private:
  int intValue_ = 0;
};

}  // namespace fk
