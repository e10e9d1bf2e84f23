#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/state.h"
#include "core/transition.h"
#include "engine/scene.h"

namespace fk::StateMachine {

// Named states and guarded transitions, advanced by its owner, normally once a frame. It stands still while a scene is
// loading, so that a state is never entered into a scene that is about to go. state_machine_example.h shows its use.
template <class T>
class StateMachine {
 public:
  StateMachine(T& owner, StatePtr<T> initialState) : Owner(&owner) { SetState(std::move(initialState)); }

  const StatePtr<T>& State() const { return state_; }
  bool IsCurrentState(const StatePtr<T>& state) const { return state == state_; }
  // Null before the first change.
  const StatePtr<T>& PrevState() const { return prevState_; }
  // Set only during the exit action of a change and an enter action that follows at once.
  const StatePtr<T>& NextState() const { return nextState_; }

  // Leaves the current state and enters that one, even if they are the same. During a scene load the enter waits for
  // the first Update after it.
  void SetState(StatePtr<T> state) {
    nextState_ = state;
    SetPrevState(state_);
    state_ = std::move(state);
    if (Scenes::isLoading()) {
      delayedStateEnter_ = true;
    } else {
      StateEnter();
    }
    nextState_ = nullptr;
  }

  // Runs that state's exit action.
  void SetPrevState(StatePtr<T> state) {
    if (state) state->OnExit(*Owner);
    prevState_ = std::move(state);
  }

  void StateEnter() {
    if (state_) state_->OnEnter(*Owner);
  }

  // The order of adding is the order of priority.
  StateMachine& AddTransition(Transition<T> transition) {
    transitions_.push_back(std::move(transition));
    return *this;
  }
  StateMachine& AddTransitions(const std::vector<Transition<T>>& transitions) {
    transitions_.insert(transitions_.end(), transitions.begin(), transitions.end());
    return *this;
  }
  void RemoveTransition(const Transition<T>& transition) {
    const auto found = std::find(transitions_.begin(), transitions_.end(), transition);
    if (found != transitions_.end()) transitions_.erase(found);
  }
  void RemoveTransitions(const std::vector<Transition<T>>& transitions) {
    for (const auto& transition : transitions) RemoveTransition(transition);
  }

  // Takes the first transition that applies, if any, and then runs the update action of whatever state is current.
  void Update() {
    if (Scenes::isLoading()) return;
    if (std::exchange(delayedStateEnter_, false)) StateEnter();

    const auto taken = std::find_if(transitions_.begin(), transitions_.end(),
                                    [this](const auto& transition) { return transition.IsApplicable(state_); });
    if (taken != transitions_.end()) {
      if (const StatePtr<T> target = taken->ToState ? taken->ToState : prevState_) SetState(target);
    }
    if (!Scenes::isLoading() && state_) state_->OnUpdate(*Owner);
  }

  // Passed to every action. It owns the machine, and so outlives it.
  T* Owner;

 private:
  StatePtr<T> state_;
  StatePtr<T> prevState_;
  StatePtr<T> nextState_;
  bool delayedStateEnter_ = false;
  std::vector<Transition<T>> transitions_;
};

template <class T>
class IStateful {
 public:
  virtual ~IStateful() = default;
  virtual StateMachine<T>& GetStateMachine() = 0;
};

}  // namespace fk::StateMachine
