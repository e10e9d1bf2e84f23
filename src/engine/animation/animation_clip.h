#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace fk {

class SceneObject;

struct Keyframe {
  // `at` is a fraction of the clip's length. A single number stands for all three axes. The ease leads from the key
  // before to this one.
  Keyframe(float at, Vec3 value, Ease ease = Ease::SineInOut) : at(at), value(value), ease(ease) {}
  Keyframe(float at, float value, Ease ease = Ease::SineInOut) : Keyframe(at, Vec3(value), ease) {}

  float at;
  Vec3 value;
  Ease ease;
};

// In rising order of time. Before the first key and after the last, the value stands still.
using Keyframes = std::vector<Keyframe>;

Vec3 Sample(const Keyframes& keys, float at);

// A motion of the objects under an `Animator`. A node is named by its object's name, at any depth; every object of
// that name moves, a name that nothing has is passed over, and "" is the animator's own object.
//
//   AnimationClip("pop", 0.4f).Scale("", {{0, 0}, {0.7f, 1.2f}, {1, 1}}).At(1, [](SceneObject& badge) { ... })
class AnimationClip {
 public:
  enum class Channel { Position, Rotation, Scale };
  struct Track {
    std::string node;
    Channel channel;
    Keyframes keys;
  };
  struct ValueTrack {
    Keyframes keys;
    std::function<void(SceneObject&, float)> apply;
  };
  struct TimedEvent {
    float at;
    std::function<void(SceneObject&)> call;
  };

  // The length is in seconds.
  AnimationClip(std::string name, float length) : name(std::move(name)), length(length) {}

  std::string name;
  float length;
  // A clip that does not loop holds its last pose.
  bool loops = false;
  // Keys are offsets from, turns after and factors on the pose that each node had when the animator first moved it, so
  // that one clip suits figures of any build. Such a node goes back to that pose when a clip leaves it alone.
  bool relative = false;
  std::vector<Track> tracks;
  std::vector<ValueTrack> valueTracks;
  std::vector<TimedEvent> events;

  AnimationClip& Looping();
  AnimationClip& Relative();

  // The local pose. Rotations are Euler degrees, and may run past a full turn.

  AnimationClip& Position(std::string node, Keyframes keys);
  AnimationClip& Rotation(std::string node, Keyframes keys);
  AnimationClip& Scale(std::string node, Keyframes keys);

  // Callbacks are given the animator's object, so that one clip serves every instance.

  // Any other number, such as an alpha. It takes no part in cross-fades.
  AnimationClip& Value(Keyframes keys, std::function<void(SceneObject&, float)> apply);
  // Calls back whenever playback passes this fraction of the length.
  AnimationClip& At(float at, std::function<void(SceneObject&)> call);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace fk
