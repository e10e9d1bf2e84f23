/*
 * Moves values over time: each tween is a TweenState in one shared list, and a Tween is only a
 * weak handle to it. The setters go through Change, which skips a tween that is gone. AdvanceAll
 * adds the frame's time to each running tween and calls Seek, which turns the time into a progress
 * for the properties and, in a chain, into a time for each step. Rewinding, looping and jumping to
 * the end go through Seek as well.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {

struct TweenState {
  struct Step {
    float start;
    std::shared_ptr<TweenState> tween;
  };

  // A chain has steps; any other tween has a target and properties.
  Ref<Object> target;
  std::vector<std::unique_ptr<TweenProperty>> properties;
  // Owns the steps: a chained tween leaves the shared list and lives on through its chain.
  std::vector<Step> steps;
  bool isChain = false;

  float duration = 0;
  float delay = 0;
  float speed = 1;
  int times = 1;
  Ease ease = Ease::Linear;
  Action onComplete;
  bool pingPong = false;
  bool realTime = false;
  bool keep = false;

  double elapsed = 0;
  // Stays true after a rewind, so that a replay keeps the start values read the first time.
  bool begun = false;
  bool paused = false;
  bool complete = false;
  bool destroyed = false;
  // Moved by the chain that it is in, not by the frame loop.
  bool chained = false;

  // A chain dies as a whole when the target of one of its own steps is gone; an empty chain is
  // alive.
  bool IsAlive() const {
    if (destroyed) return false;
    if (!isChain) return target;
    return std::ranges::all_of(steps, [](const Step& step) { return step.tween->isChain || step.tween->target; });
  }
  float Period() const { return pingPong ? 2 * duration : duration; }
  // The delay counts once, not for each round: a delay of 0.5, a duration of 1 and three ping-pong
  // rounds make 0.5 + 2 * 3 = 6.5 seconds.
  float Length() const {
    return times == Tween::kForever ? std::numeric_limits<float>::infinity()
                                    : delay + Period() * static_cast<float>(times);
  }

  // Shows the state at that time, and completes when it is the end.
  void Seek(double time) {
    if (!IsAlive()) return;
    elapsed = time;
    const bool atEnd = time >= Length() - 1e-6;
    // A finished tween must not complete twice, and one still in its first delay has not read its
    // start values yet. Once begun, a time within the delay goes on and shows the start.
    if ((atEnd && complete) || (!atEnd && time < delay && !begun)) return;
    if (!std::exchange(begun, true)) {
      for (const auto& property : properties) property->Begin();
    }

    // At the end fmod would give 0 and show the start, so the full period is used; a duration of 0
    // must not reach fmod at all. With a duration of 2 and ping-pong, 3 seconds after the delay
    // becomes 4 - 3 = 1, half way on the way back.
    auto at = static_cast<float>(atEnd || duration <= 0 ? Period() : std::fmod(std::max(time - delay, 0.0), Period()));
    if (at > duration) at = Period() - at;
    const float progress = Eased(ease, duration > 0 ? at / duration : 1);
    for (const auto& property : properties) property->Apply(progress);
    SeekSteps(at);

    // Set before onComplete runs, so that a kept tween can be restarted from there. A step or a
    // property may have destroyed the tween just now, and then it does not complete.
    complete = atEnd;
    if (!complete || destroyed) return;
    destroyed = !keep && !chained;
    onComplete();
  }

  void SeekSteps(float at) {
    // Steps that lie ahead again are undone first, the last one first, so that the earlier ones have the last word.
    for (auto step = steps.rbegin(); step != steps.rend() && step->start > at; ++step) {
      if (step->tween->elapsed > 0) step->tween->Seek(0);
    }
    // A step that is over gets a time past its end, which completes it even if a long frame
    // skipped it. At the chain's end each step gets its exact length, as the subtraction may fall
    // short by rounding. A callback may destroy the chain, which stops the loop.
    for (std::size_t i = 0; i < steps.size() && steps[i].start <= at && !destroyed; ++i) {
      steps[i].tween->Seek(at >= duration ? steps[i].tween->Length() : at - steps[i].start);
    }
  }
};

namespace {

struct Tweens {
  std::vector<std::shared_ptr<TweenState>> all;
};

template <class T>
class ValueProperty : public TweenProperty {
 public:
  // An additive property changes whatever value it finds, so that several can act on it at once.
  ValueProperty(std::function<T()> get, std::function<void(T)> set, T value, TweenMode mode, bool additive)
      : get_(std::move(get)), set_(std::move(set)), end_(value), mode_(mode), additive_(additive) {}

  // Runs once for a tween, or By would add the start again: from 10, By 5 ends at 15. From with 0
  // and a current value of 10 runs from 0 to 10.
  void Begin() override {
    start_ = last_ = get_();
    if (mode_ == TweenMode::By) end_ = start_ + end_;
    if (mode_ == TweenMode::From) std::swap(start_, end_);
  }

  // The end is set exactly, without arithmetic that may round. An additive property adds only what
  // changed since its last call: two moves By 10 and By 4, both half way, have added 5 and 2, so
  // the object stands 7 further.
  void Apply(float progress) override {
    const T value = progress == 1 ? end_ : start_ + (end_ - start_) * progress;
    set_(additive_ ? get_() + (value - std::exchange(last_, value)) : value);
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
  T last_{};
  TweenMode mode_;
  bool additive_;
};

SceneObject& SceneObjectOf(const TweenState& state) {
  if (const auto* component = dynamic_cast<Component*>(state.target.get())) return component->object();
  return dynamic_cast<SceneObject&>(*state.target);
}

// Only By can add up. To and From write the value outright, and so do scale and angles in every
// mode, where the tween that is applied last wins.
auto PoseProperty(Vec3 (SceneObject::*get)() const, void (SceneObject::*set)(Vec3), Vec3 value, TweenMode mode,
                  bool additive) {
  return [=](TweenState& state) {
    SceneObject* object = &SceneObjectOf(state);
    state.properties.push_back(std::make_unique<ValueProperty<Vec3>>(
        std::bind_front(get, object), std::bind_front(set, object), value, mode, additive && mode == TweenMode::By));
  };
}

// Rereads the whole position for each write, so that tweens of x and y can run side by side.
auto AxisProperty(int axis, float value, TweenMode mode) {
  return [=](TweenState& state) {
    SceneObject* object = &SceneObjectOf(state);
    const auto set = [=](float coordinate) {
      Vec3 position = object->position();
      position[axis] = coordinate;
      object->SetPosition(position);
    };
    state.properties.push_back(std::make_unique<ValueProperty<float>>([=] { return object->position()[axis]; }, set,
                                                                      value, mode, mode == TweenMode::By));
  };
}

}  // namespace

template <class F>
Tween Tween::Change(F change) const {
  if (const auto state = state_.lock(); state && state->IsAlive()) change(*state);
  return *this;
}

Tween Tween::Of(Object& target, float seconds) {
  const auto state = Singleton<Tweens>().all.emplace_back(std::make_shared<TweenState>());
  state->target = target;
  state->duration = std::max(seconds, 0.0f);
  return Tween(state);
}

Tween Tween::Chain() {
  const auto state = Singleton<Tweens>().all.emplace_back(std::make_shared<TweenState>());
  state->isChain = true;
  return Tween(state);
}

Tween Tween::Position(Vec3 value, TweenMode mode) const {
  return Change(PoseProperty(&SceneObject::position, &SceneObject::SetPosition, value, mode, true));
}
Tween Tween::PositionX(float value, TweenMode mode) const { return Change(AxisProperty(0, value, mode)); }
Tween Tween::PositionY(float value, TweenMode mode) const { return Change(AxisProperty(1, value, mode)); }
Tween Tween::LocalPosition(Vec3 value, TweenMode mode) const {
  return Change(PoseProperty(&SceneObject::localPosition, &SceneObject::SetLocalPosition, value, mode, true));
}
Tween Tween::Scale(Vec3 value, TweenMode mode) const {
  return Change(PoseProperty(&SceneObject::localScale, &SceneObject::SetLocalScale, value, mode, false));
}
Tween Tween::EulerAngles(Vec3 degrees, TweenMode mode) const {
  return Change(PoseProperty(&SceneObject::eulerAngles, &SceneObject::SetEulerAngles, degrees, mode, false));
}
Tween Tween::LocalEulerAngles(Vec3 degrees, TweenMode mode) const {
  return Change(PoseProperty(&SceneObject::localEulerAngles, &SceneObject::SetLocalEulerAngles, degrees, mode, false));
}

Tween Tween::Float(std::function<float()> get, std::function<void(float)> set, float value, TweenMode mode) const {
  return With(std::make_unique<ValueProperty<float>>(std::move(get), std::move(set), value, mode, false));
}
Tween Tween::Tint(std::function<Color()> get, std::function<void(Color)> set, Color value, TweenMode mode) const {
  return With(std::make_unique<ValueProperty<Color>>(std::move(get), std::move(set), value, mode, false));
}
Tween Tween::With(std::unique_ptr<TweenProperty> property) const {
  return Change([&](TweenState& state) { state.properties.push_back(std::move(property)); });
}

Tween Tween::Then(const Tween& next) const {
  return Change([&](TweenState& chain) {
    const auto step = next.state_.lock();
    if (!step) return;
    step->chained = true;
    // The step starts where the chain ends so far: after a step of 1 second and a wait of 0.5, at
    // 1.5. Its length is read now, so its delay and loops must be set before. Its own speed, pause
    // and clock have no effect in a chain.
    chain.steps.push_back({chain.duration, step});
    chain.duration += step->Length();
  });
}
Tween Tween::ThenWait(float seconds) const {
  return Change([=](TweenState& chain) { chain.duration += seconds; });
}

Tween Tween::WithEase(Ease ease) const {
  return Change([=](TweenState& state) { state.ease = ease; });
}
Tween Tween::Delay(float seconds) const {
  return Change([=](TweenState& state) { state.delay = std::max(seconds, 0.0f); });
}
Tween Tween::RealTime(bool unscaled) const {
  return Change([=](TweenState& state) { state.realTime = unscaled; });
}
Tween Tween::Speed(float factor) const {
  return Change([=](TweenState& state) { state.speed = factor; });
}
Tween Tween::Loop(int times) const {
  return Change([=](TweenState& state) { state.times = times; });
}
Tween Tween::PingPong(int times) const {
  return Loop(times).Change([](TweenState& state) { state.pingPong = true; });
}
Tween Tween::OnComplete(Action action) const {
  return Change([&](TweenState& state) { state.onComplete = std::move(action); });
}
Tween Tween::KeepWhenComplete() const {
  return Change([](TweenState& state) { state.keep = true; });
}

void Tween::Pause() const {
  Change([](TweenState& state) { state.paused = true; });
}
void Tween::Play() const {
  Change([](TweenState& state) { state.paused = false; });
}
void Tween::Complete() const {
  Change([](TweenState& state) {
    if (state.times != kForever) state.Seek(state.Length());
  });
}
void Tween::Rewind() const {
  Change([](TweenState& state) {
    state.paused = true;
    state.complete = false;
    // A tween of length 0 would be at its end here and complete again.
    if (state.begun && state.Length() > 0) state.Seek(0);
    state.elapsed = 0;
  });
}
void Tween::Restart() const {
  Rewind();
  Play();
}
void Tween::Destroy() const {
  Change([](TweenState& state) { state.destroyed = true; });
}

// Only sets flags, so a callback may call it while AdvanceAll walks the list, which drops the
// states afterwards.
void Tween::DestroyAllOf(const Object& target) {
  const auto isOfTarget = [&](const TweenState::Step& step) { return step.tween->target == &target; };
  for (const auto& state : Singleton<Tweens>().all) {
    if (state->target == &target || std::ranges::any_of(state->steps, isOfTarget)) state->destroyed = true;
  }
}

bool Tween::IsValid() const {
  const auto state = state_.lock();
  return state && state->IsAlive();
}

bool Tween::IsDone() const { return !IsValid() || state_.lock()->complete; }

bool Tween::IsPlaying() const { return !IsDone() && !state_.lock()->paused; }

void Tween::AdvanceAll() {
  auto& all = Singleton<Tweens>().all;
  // Tweens that a completion starts have their first step in the next frame.
  for (std::size_t i = 0, count = all.size(); i < count; ++i) {
    // The reference stays valid when a callback adds tweens and the vector grows, because each
    // state has its own allocation.
    TweenState& state = *all[i];
    if (state.chained || state.paused || state.complete) continue;
    try {
      state.Seek(state.elapsed + (state.realTime ? Time::unscaledDelta() : Time::delta()) * state.speed);
    } catch (...) {
      // Ended here, or it could throw and be logged again in every frame.
      state.destroyed = true;
      LogCurrentException("a tween");
    }
  }
  std::erase_if(all, [](const auto& state) { return state->chained || !state->IsAlive(); });
}

}  // namespace fk
