#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state.h"

namespace fk::StateMachine {

// A guarded change of state, put together in one of two ways:
//
//   Transition<Door>::From({closed, ajar}).To(open).When({this, &Door::IsPushed})
//   Transition<Door>::FromAny().Except({broken}).ToPrev().When([this] { return undo; })
//
// Each stage makes a new one and stays as it was. A missing argument throws std::invalid_argument.
template <class T>
class Transition {
 public:
  using States = std::vector<StatePtr<T>>;

  struct ConfigFromTo {
    Transition When(Delegate<bool()> condition) const {
      Require(bool(condition), "condition", "A condition must be configured");
      return Transition(*this, std::move(condition));
    }

    States Origins;
    States Exceptions;
    StatePtr<T> Target;
  };

  struct Config {
    ConfigFromTo To(StatePtr<T> state) const {
      Require(state != nullptr, "state", "Transition must define a target state.");
      return {Origins, Exceptions, std::move(state)};
    }
    ConfigFromTo ToPrev() const { return {Origins, Exceptions, nullptr}; }

    States Origins;
    States Exceptions;
  };

  struct ConfigFrom : Config {
    ConfigFrom From(const States& states) const {
      Require(!states.empty(), "states", "At least one origin state required.");
      return {{Joined(this->Origins, states), {}}};
    }
  };

  struct ConfigFromAny : Config {
    ConfigFromAny Except(const States& states) const {
      Require(!states.empty(), "states", "At least one exceptional state required.");
      return {{{}, Joined(this->Exceptions, states)}};
    }
  };

  static ConfigFrom From(const States& states) {
    Require(!states.empty(), "states", "At least an origin state must be defined");
    return {{states, {}}};
  }
  static ConfigFromAny FromAny() { return {}; }

  // At most one of the two has entries. With neither, the transition applies in every state.
  const States& FromStates() const { return fromStates_; }
  const States& ExceptionStates() const { return exceptionStates_; }

  // The condition is asked only in a state that the transition can leave.
  bool IsApplicable(const StatePtr<T>& currentState) const {
    const bool canLeave =
        fromStates_.empty() ? !Contains(exceptionStates_, currentState) : Contains(fromStates_, currentState);
    return canLeave && Condition();
  }

  // The order of the origins and of the exceptions does not matter.
  bool Equals(const Transition& other) const {
    return Condition == other.Condition && ToState == other.ToState && Match(fromStates_, other.fromStates_) &&
           Match(exceptionStates_, other.exceptionStates_);
  }
  bool operator==(const Transition& other) const { return Equals(other); }

  std::uint32_t GetHashCode() const {
    std::size_t hash = Condition.hash() + std::hash<StatePtr<T>>()(ToState);
    for (const auto& state : fromStates_.empty() ? exceptionStates_ : fromStates_)
      hash += std::hash<StatePtr<T>>()(state);
    return static_cast<std::uint32_t>(hash);
  }

  Delegate<bool()> Condition;
  // Null: back to the previous state.
  StatePtr<T> ToState;

 private:
  Transition(const ConfigFromTo& config, Delegate<bool()> condition)
      : Condition(std::move(condition)),
        ToState(config.Target),
        fromStates_(config.Origins),
        exceptionStates_(config.Exceptions) {}

  static void Require(bool holds, const char* argument, const char* message) {
    if (!holds) throw std::invalid_argument(std::string(argument) + ": " + message);
  }

  static bool Contains(const States& states, const StatePtr<T>& state) {
    return std::find(states.begin(), states.end(), state) != states.end();
  }

  static States Joined(States first, const States& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  }

  static bool Match(States unmatched, const States& second) {
    if (unmatched.size() != second.size()) return false;
    for (const auto& state : second) {
      if (const auto twin = std::find(unmatched.begin(), unmatched.end(), state); twin != unmatched.end()) {
        unmatched.erase(twin);
      } else {
        unmatched.push_back(state);
      }
    }
    return unmatched.empty();
  }

  States fromStates_;
  States exceptionStates_;
};

}  // namespace fk::StateMachine
