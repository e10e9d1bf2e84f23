/*
 * Defines three shared states and the four transitions between them. The update actions change the
 * numbers that the conditions read: walking lowers DistanceToTarget, talking lowers PhrasesLeft.
 * Initialize creates the machine and so must run before the first Update.
 */
#include "core/state_machine_example.h"

#include "engine/singleton.h"

namespace fk::StateMachine::Example {
namespace {

constexpr float kDistanceBetweenEntities = 15;
constexpr float kStride = 2;
// The range has no lower bound, so overshooting counts as arriving: from 15, strides of 2 lead to
// 1 and then to -1, which is in range after eight updates.
constexpr float kTalkingRange = 0.01f;
constexpr int kPhrasesPerTalk = 10;

void IdleUpdate(Entity&) {}
void WalkUpdate(Entity& entity) { entity.Move(kStride); }
void TalkEnter(Entity& entity) { entity.PhrasesLeft = kPhrasesPerTalk; }
void TalkUpdate(Entity& entity) { --entity.PhrasesLeft; }

struct States {
  StatePtr<Entity> idle = State<Entity>::Build(nullptr, &IdleUpdate, nullptr, nullptr);
  StatePtr<Entity> walk = State<Entity>::Build(nullptr, &WalkUpdate, nullptr, nullptr);
  StatePtr<Entity> talk = State<Entity>::Build(&TalkEnter, &TalkUpdate, nullptr, nullptr);
};

}  // namespace

const StatePtr<Entity>& EntityStates::Idle() { return Singleton<States>().idle; }
const StatePtr<Entity>& EntityStates::Walk() { return Singleton<States>().walk; }
const StatePtr<Entity>& EntityStates::Talk() { return Singleton<States>().talk; }

void Entity::Initialize() {
  using namespace EntityStates;
  using Change = Transition<Entity>;
  stateMachine_.emplace(*this, Idle());
  // The first transition excludes Idle and Talk, so it applies to a walker, while a talk runs to
  // its end even if the target is lost. Being first, it wins over the change to Talk.
  stateMachine_->AddTransitions({
      Change::FromAny().Except({Idle(), Talk()}).To(Idle()).When({this, &Entity::HasNoTarget}),
      Change::From({Idle()}).To(Walk()).When({this, &Entity::HasTarget}),
      Change::From({Walk()}).To(Talk()).When({this, &Entity::IsTargetInRange}),
      Change::From({Talk()}).To(Idle()).When({this, &Entity::DoneTalking}),
  });
}

void Entity::SetTarget(Entity* target) {
  target_ = target;
  if (target) DistanceToTarget = DistanceTo(*target);
}

float Entity::DistanceTo(const Entity&) const { return kDistanceBetweenEntities; }

bool Entity::IsTargetOutOfRange() const { return DistanceToTarget > kTalkingRange; }

}  // namespace fk::StateMachine::Example
