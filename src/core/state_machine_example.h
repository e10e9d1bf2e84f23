// A worked example of the state machine, used by nothing in the game: an entity that idles, walks to its target once
// it has one, talks there, and idles again.
#pragma once

#include <optional>

#include "core/state_machine.h"

namespace fk::StateMachine::Example {

class Entity : public Object, public IStateful<Entity> {
 public:
  void Initialize();
  void Update() { stateMachine_->Update(); }
  StateMachine<Entity>& GetStateMachine() override { return stateMachine_.value(); }

  Entity* Target() const { return target_; }
  void SetTarget(Entity* target);
  void Move(float distance) { DistanceToTarget -= distance; }
  float DistanceTo(const Entity& other) const;

  // The conditions of its transitions.
  bool HasTarget() const { return target_ != nullptr; }
  bool HasNoTarget() const { return !HasTarget(); }
  bool IsTargetInRange() const { return !IsTargetOutOfRange(); }
  bool IsTargetOutOfRange() const;
  bool DoneTalking() const { return PhrasesLeft == 0; }

  float DistanceToTarget = 0;
  int PhrasesLeft = 0;

 private:
  std::optional<StateMachine<Entity>> stateMachine_;
  Ref<Entity> target_;
};

// States hold no data, so all entities share them.
namespace EntityStates {

const StatePtr<Entity>& Idle();
const StatePtr<Entity>& Walk();
const StatePtr<Entity>& Talk();

}  // namespace EntityStates
}  // namespace fk::StateMachine::Example
