#pragma once

#include <filesystem>

#include "engine/event.h"

namespace fk {

// The frame loop, without a window. One exists at a time, and everything else in the engine and the game needs it.
//
// A frame is: a pending scene load; the clocks and the input; work posted by other threads; OnFirstFrame and OnFrame;
// routines; tweens; OnAnimate; OnLateFrame; visibility; routines that wait for the end of the frame; destruction.
class Engine {
 public:
  explicit Engine(std::filesystem::path dataFolder);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Runs OnQuit, removes every object, writes the preferences, and destroys the singletons, which joins the workers.
  ~Engine();

  static void Step(double seconds);
  // In place of Step while the game is paused but the window still shows. No clock and no callback runs: the input is
  // taken in and `whilePaused` is raised, for the panels that the phone draws over the game.
  static void StepPaused();
  static Event<>& whilePaused();

  // Call OnPause and OnFocus on a change. They are for between frames; from inside one, use PostToMainThread.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
};

}  // namespace fk
