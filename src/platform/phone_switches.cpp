/*
 * Keeps the list of named switches through which the simulated phone is controlled. Each kind of
 * switch is reduced to a getter and a setter that work on text, so panels and other callers need
 * not know the type behind it. A setter throws invalid_argument with a phrase for what it expects,
 * and Set completes the sentence with the switch's name.
 */
#include "platform/phone_switches.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/singleton.h"
#include "engine/text.h"

namespace fk {
namespace {

// Ten significant digits show any int exactly, and 0.1 as "0.1". The bounds themselves are
// allowed.
template <class T>
PhoneSwitch NumberSwitch(std::string name, std::string meaning, std::function<T()> get, std::function<void(T)> set,
                         T min, T max) {
  const auto setFromText = [=](const std::string& text) {
    const std::optional<T> number = ParseNumber<T>(text);
    // Written as a negated "within" so that a value that is not a number is refused too, as both
    // its comparisons are false.
    if (!number || !(*number >= min && *number <= max)) {
      throw std::invalid_argument(
          fmt::format("a {}number from {} to {}", std::is_integral_v<T> ? "whole " : "", min, max));
    }
    set(*number);
  };
  return {
      std::move(name), std::move(meaning), {}, [get] { return fmt::format("{:.10g}", double(get())); }, setFromText};
}

}  // namespace

// Goes by the exact choices and their order, so a switch added through AddChoice with "off" and
// "on" counts as a flag too.
bool PhoneSwitch::isFlag() const { return choices == std::vector<std::string>{"off", "on"}; }

PhoneSwitches& PhoneSwitches::instance() { return Singleton<PhoneSwitches>(); }

void PhoneSwitches::Add(PhoneSwitch added) {
  // Named gives the first match, so a second switch of the same name could not be reached.
  if (std::ranges::count(switches_, added.name, &PhoneSwitch::name)) {
    throw std::logic_error("two switches are named " + added.name);
  }
  switches_.push_back(std::move(added));
}

// The getter and setter deal in positions in the list, counted from 0. Text is matched without
// regard to ASCII case, so "a" finds "A", while the getter gives the spelling of the list. A
// position outside the list makes at() throw.
void PhoneSwitches::AddChoice(std::string name, std::string meaning, std::vector<std::string> choices,
                              std::function<int()> get, std::function<void(int)> set) {
  const auto setFromText = [=](const std::string& text) {
    const auto found = std::ranges::find(choices, ToLowerAscii(text), ToLowerAscii);
    if (found == choices.end()) throw std::invalid_argument(fmt::format("one of {}", fmt::join(choices, ", ")));
    set(static_cast<int>(found - choices.begin()));
  };
  Add({std::move(name), std::move(meaning), choices, [=] { return choices.at(get()); }, setFromText});
}

void PhoneSwitches::AddFlag(std::string name, std::string meaning, std::function<bool()> get,
                            std::function<void(bool)> set) {
  // The bool turns into a position: false is 0, "off", and true is 1, "on".
  AddChoice(std::move(name), std::move(meaning), {"off", "on"}, std::move(get), std::move(set));
}

void PhoneSwitches::AddNumber(std::string name, std::string meaning, std::function<int()> get,
                              std::function<void(int)> set, int min, int max) {
  Add(NumberSwitch(std::move(name), std::move(meaning), std::move(get), std::move(set), min, max));
}

// The switch keeps a reference to the field, so the field must live for as long as the switch can
// be used. The same holds for the overloads below that take a field.
void PhoneSwitches::AddFlag(std::string name, std::string meaning, bool& field) {
  AddFlag(std::move(name), std::move(meaning), [&field] { return field; }, [&field](bool on) { field = on; });
}

void PhoneSwitches::AddNumber(std::string name, std::string meaning, int& field, int min, int max) {
  AddNumber(
      std::move(name), std::move(meaning), [&field] { return field; }, [&field](int to) { field = to; }, min, max);
}

void PhoneSwitches::AddNumber(std::string name, std::string meaning, double& field, double min, double max) {
  Add(NumberSwitch<double>(
      std::move(name), std::move(meaning), [&field] { return field; }, [&field](double to) { field = to; }, min, max));
}

// Takes any text, the empty one included. With no choices listed, the panel has it typed in.
void PhoneSwitches::AddText(std::string name, std::string meaning, std::string& field) {
  Add({std::move(name),
       std::move(meaning),
       {},
       [&field] { return field; },
       [&field](const std::string& text) { field = text; }});
}

const PhoneSwitch& PhoneSwitches::Named(std::string_view name) const {
  const auto found = std::ranges::find(switches_, name, &PhoneSwitch::name);
  if (found != switches_.end()) return *found;
  std::vector<std::string_view> names;
  for (const PhoneSwitch& known : switches_) names.push_back(known.name);
  // The message lists the known names, so a misspelt one is easy to put right.
  throw std::runtime_error(fmt::format("the phone has no switch named {} (it has {})", name, fmt::join(names, ", ")));
}

void PhoneSwitches::Set(std::string_view name, const std::string& value) {
  // A copy, so the setter being run does not depend on the list, even if it adds switches.
  const PhoneSwitch found = Named(name);
  try {
    // Flags also take "true" and "false", in lower case. For other switches these words are passed
    // on as they are.
    found.set(found.isFlag() && value == "true" ? "on" : found.isFlag() && value == "false" ? "off" : value);
  } catch (const std::invalid_argument& expected) {
    throw std::runtime_error(fmt::format("the phone switch {} must be {}", name, expected.what()));
  }
}

}  // namespace fk
