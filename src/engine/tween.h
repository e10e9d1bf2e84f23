#pragma once

#include <functional>
#include <memory>

#include "engine/delegate.h"
#include "engine/ease.h"
#include "engine/math.h"

namespace fk {

class SceneObject;
struct TweenState;

// How a tween reads the value that it is given.
enum class TweenMode {
  To,    // From the current value to that one.
  By,    // By that much. Moves that run together add up.
  From,  // From that value to the current one.
};

// One thing that a tween changes. Derive from it for a kind that Tween does not have.
class TweenProperty {
 public:
  virtual ~TweenProperty() = default;

  // Once, when the delay is over: the moment to read the current value.
  virtual void Begin() = 0;
  // With the eased progress, which is 0 at the start and 1 at the end but may overshoot.
  virtual void Apply(float progress) = 0;
};

// A handle to a change over time, set up by chaining:
//
//   Tween::Of(card, 0.3f).Scale(Vec3(1)).WithEase(Ease::BackOut).RealTime().OnComplete({this, &Deck::Next});
//
// It plays by itself, on game time and also on a hidden object, whether or not the handle is kept. It ends with its
// target. Every operation is harmless on a handle that is empty or whose tween is over.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  static Tween Of(Object& target, float seconds);
  // Plays the tweens given to Then one after another, on its own clock.
  static Tween Chain();

  // What changes. All but the last four need a target that is a scene object or a component of one.
  Tween Position(Vec3 value, TweenMode mode = TweenMode::To) const;
  Tween PositionX(float value, TweenMode mode = TweenMode::To) const;
  Tween PositionY(float value, TweenMode mode = TweenMode::To) const;
  Tween LocalPosition(Vec3 value, TweenMode mode = TweenMode::To) const;
  Tween Scale(Vec3 value, TweenMode mode = TweenMode::To) const;
  // As plain numbers, so that 360 is a full turn.
  Tween EulerAngles(Vec3 degrees, TweenMode mode = TweenMode::To) const;
  Tween LocalEulerAngles(Vec3 degrees, TweenMode mode = TweenMode::To) const;
  Tween Float(std::function<float()> get, std::function<void(float)> set, float value,
              TweenMode mode = TweenMode::To) const;
  Tween Tint(std::function<Color()> get, std::function<void(Color)> set, Color value,
             TweenMode mode = TweenMode::To) const;
  Tween With(std::unique_ptr<TweenProperty> property) const;

  // The steps of a chain.
  Tween Then(const Tween& next) const;
  Tween ThenWait(float seconds) const;

  // How it plays. The default is linear, once, at speed 1.
  Tween WithEase(Ease ease) const;
  Tween Delay(float seconds) const;
  Tween RealTime(bool unscaled = true) const;
  Tween Speed(float factor) const;
  Tween Loop(int times) const;
  // There and back is one time.
  Tween PingPong(int times) const;
  Tween OnComplete(Action action) const;
  // Stays valid after it completes, to be rewound and played again.
  Tween KeepWhenComplete() const;

  // Control.
  void Pause() const;
  void Play() const;
  // Jumps to the end and completes. An endless tween is left alone.
  void Complete() const;
  // Goes back to the start and pauses.
  void Rewind() const;
  void Restart() const;
  // Stops where it is and never completes.
  void Destroy() const;
  static void DestroyAllOf(const Object& target);

  bool IsValid() const;
  bool IsPlaying() const;
  // Complete or gone; what a routine waits for.
  bool IsDone() const;

  // For the frame loop.
  static void AdvanceAll();

 private:
  explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state) {}

  template <class F>
  Tween Change(F change) const;

  std::weak_ptr<TweenState> state_;
};

}  // namespace fk
