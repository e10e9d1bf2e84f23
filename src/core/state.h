#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/delegate.h"

namespace fk::StateMachine {

// One state of a machine whose owner is a T. States are compared by identity, and any of the actions may be empty.
template <class T>
struct State {
  using StateAction = Delegate<void(T&)>;

  static std::shared_ptr<State> Build(StateAction onEnter, StateAction onUpdate, StateAction onExit, StateAction goBack,
                                      std::string aName = "") {
    return std::make_shared<State>(State{onEnter, onUpdate, onExit, goBack, std::move(aName)});
  }

  std::string ToString() const { return Name.empty() ? "StateMachine.State" : Name; }

  StateAction OnEnter;
  StateAction OnUpdate;
  StateAction OnExit;
  // What the back command does in this state. The machine itself never runs it.
  StateAction GoBack;
  std::string Name;
};

template <class T>
using StatePtr = std::shared_ptr<State<T>>;

}  // namespace fk::StateMachine
