#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

struct PhoneSwitch {
  // Lower case, with the stand-in's name first: "billing.setup_fails".
  std::string name;
  std::string meaning;
  // The values that it takes. With none it takes what `set` accepts, and the panel has it typed in.
  std::vector<std::string> choices;
  // Empty for one that only does something, which the panel leaves out.
  std::function<std::string()> get;
  // Throws std::invalid_argument, saying what the value must be.
  std::function<void(const std::string&)> set;

  bool isFlag() const;
};

// Everything about the phone and the stand-ins that can be set from outside: at launch as the setting "phone.NAME", by
// the test driver, and in the F1 panel. A stand-in adds its own in its constructor, and StartPhone makes the stand-in.
class PhoneSwitches {
 public:
  // Starts with those of the phone itself, which are in system_switches.cpp.
  PhoneSwitches();
  static PhoneSwitches& instance();

  void Add(PhoneSwitch added);
  // Shown as "on" and "off"; "true" and "false" are accepted too.
  void AddFlag(std::string name, std::string meaning, std::function<bool()> get, std::function<void(bool)> set);
  void AddChoice(std::string name, std::string meaning, std::vector<std::string> choices, std::function<int()> get,
                 std::function<void(int)> set);
  void AddNumber(std::string name, std::string meaning, std::function<int()> get, std::function<void(int)> set, int min,
                 int max);

  // For a field of a singleton.
  void AddFlag(std::string name, std::string meaning, bool& field);
  void AddNumber(std::string name, std::string meaning, int& field, int min, int max);
  void AddNumber(std::string name, std::string meaning, double& field, double min, double max);
  void AddText(std::string name, std::string meaning, std::string& field);

  // Both throw std::runtime_error, with one clear line, for an unknown name or a value that does not fit.
  void Set(std::string_view name, const std::string& value);
  const PhoneSwitch& Named(std::string_view name) const;

  // In the order in which they were added.
  const std::vector<PhoneSwitch>& all() const { return switches_; }

 private:
  std::vector<PhoneSwitch> switches_;
};

}  // namespace fk
