#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json_fwd.h"

namespace fk {

// Builds compact JSON text, placing the commas itself. The text never depends on the locale.
class JsonWriter {
 public:
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view name);

  void Null() { Raw("null"); }
  void Bool(bool value) { Raw(value ? "true" : "false"); }
  void Integer(std::int64_t value);
  // 7 digits for a float and 15 for a double when they read back to the same value, otherwise 9 and 17. A whole
  // number ends in ".0"; what is not finite becomes the string "NaN", "Infinity" or "-Infinity".
  void Number(float value);
  void Number(double value);
  // Bytes that are not UTF-8 become U+FFFD, so that whatever is written can be read again.
  void String(std::string_view value);
  void Document(const Json& value);
  // A value that is JSON text already.
  void Raw(std::string_view json);

  std::string TakeText() { return std::move(text_); }

 private:
  void Open(char bracket);
  void Close(char bracket);

  std::string text_;
  bool needsComma_ = false;
};

}  // namespace fk
