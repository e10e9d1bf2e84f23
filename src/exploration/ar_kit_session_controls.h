#pragma once

#include <memory>

#include "engine/object.h"
#include "engine/routine.h"

namespace fk {

class Camera;
class IARSession;
struct ARCameraFrame;

// Starts and pauses the phone's AR session, and moves a camera with it. Without a session it does nothing.
class ARKitSessionControls : public Object {
 public:
  ~ARKitSessionControls() override { goBackRoutine_.Stop(); }

  virtual bool IsSupported() const;
  virtual void StartARSession(float nearClip, float farClip);
  void PauseARSession();
  bool ARKitRunning() const { return ARKitRunning_; }
  // Null until it has been started.
  IARSession* session() const { return session_.get(); }

  // Gives the camera, which may be null, the pose and the projection of the phone's.
  void Update(Camera* camera) const;
  void ARTrackingStatusChange(const ARCameraFrame& frame);
  // Gives up on the AR screen after so many seconds.
  Routine GoBackAfter(float time);

 protected:
  void Run(float nearClip, float farClip, bool detectPlanes);

  RoutineHandle goBackRoutine_;

 private:
  bool ARKitRunning_ = false;
  std::shared_ptr<IARSession> session_;
};

// Also looks for surfaces, and keeps the loading overlay up until tracking has begun.
class ARKitWorldSessionControls : public ARKitSessionControls {
 public:
  static constexpr float kSecondsToBeginTracking = 10;

  void StartARSession(float nearClip, float farClip) override;
};

}  // namespace fk
