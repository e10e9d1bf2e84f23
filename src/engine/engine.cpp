/*
 * Runs the frames and keeps the state behind Application and Screen. Step calls the engine's
 * systems in a fixed order, and StepPaused replaces it while the game is paused. SetPaused and
 * SetFocused pass changes on to the components. The shared state is one ApplicationState, itself a
 * singleton, so it lasts until the destructor of Engine destroys them all.
 */
#include "engine/engine.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/preferences.h"
#include "engine/render/graphics.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace fk {
namespace {

struct ApplicationState {
  std::filesystem::path dataFolder;
  bool quitting = false;
  bool paused = false;
  bool focused = true;
  bool screenMaySleep = true;
  bool runInBackground = false;
  int width = 1280;
  int height = 720;
  // Stays zero until SetDpi is called.
  float dpi = 0;
  Event<> whilePaused;
};

ApplicationState& State() { return Singleton<ApplicationState>(); }

}  // namespace

Engine::Engine(std::filesystem::path dataFolder) {
  // Made first so that they go last: the destructors of the game's singletons may still use them.
  State().dataFolder = std::move(dataFolder);
  Singleton<Clock>();
  Singleton<World>();
  Singleton<RoutineScheduler>();
}

Engine::~Engine() {
  // Set first, so that OnQuit and all that follows find isQuitting() true.
  State().quitting = true;
  Singleton<World>().Broadcast([](Component& component) { component.OnQuit(); });
  Singleton<World>().DestroyEverything();
  // After the objects are gone, so that preferences set in OnQuit or OnRemove are written too.
  Preferences::Flush();
  DestroyAllSingletons();
  // Workers may have posted until they were joined. What is left is taken out and dropped without
  // being run.
  TakePostedWork();
}

void Engine::Step(double seconds) {
  World& world = Singleton<World>();
  RoutineScheduler& routines = Singleton<RoutineScheduler>();

  // Taken first, so that what the scene load sets going is answered in the next frame however quick the worker is.
  const PostedWork posted = TakePostedWork();
  Scenes::ApplyPendingLoad();
  Singleton<Clock>().BeginFrame(seconds);
  Input::BeginFrame();
  // Works through the list taken above, so work that posts itself again, as WatchOpener does, runs
  // once a frame and cannot keep this loop going.
  for (const auto& work : posted) Guarded("work posted to the main thread", work);
  world.RunFrame();
  routines.ResumeDue();
  Tween::AdvanceAll();
  world.RunAnimate();
  world.RunLateFrame();
  UpdateVisibility();
  routines.ResumeAtEndOfFrame();
  routines.DropFinished();
  // Last, so that a component removed during the frame is still there for the steps before.
  world.DestroyWhatIsDue();
}

void Engine::StepPaused() {
  Input::BeginFrame();
  Guarded("a paused frame", [] { whilePaused().Raise(); });
}

Event<>& Engine::whilePaused() { return State().whilePaused; }

void Engine::SetPaused(bool paused) {
  // The new value is stored before the broadcast, so isPaused() is already right inside OnPause.
  // Setting the same value again does nothing.
  if (std::exchange(State().paused, paused) == paused) return;
  Singleton<World>().Broadcast([paused](Component& component) { component.OnPause(paused); });
  // Follows the broadcast, so that what OnPause saves is included.
  if (paused) Preferences::Flush();
}

void Engine::SetFocused(bool focused) {
  if (std::exchange(State().focused, focused) == focused) return;
  Singleton<World>().Broadcast([focused](Component& component) { component.OnFocus(focused); });
}

const std::filesystem::path& Application::dataFolder() { return State().dataFolder; }

std::filesystem::path Application::shareFolder() {
  // The link names the running program, so the working folder does not matter: /opt/game/bin/play
  // gives /opt/game/share/fendrake. read_symlink throws if the link cannot be read.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "fendrake";
}

std::filesystem::path Application::assetFolder() { return shareFolder() / "assets"; }

// Only sets the flag. Step does not look at it, so the current frame runs to its end.
void Application::Quit() { State().quitting = true; }
bool Application::isQuitting() { return State().quitting; }
bool Application::isPaused() { return State().paused; }
bool Application::screenMaySleep() { return State().screenMaySleep; }
void Application::SetScreenMaySleep(bool maySleep) { State().screenMaySleep = maySleep; }
bool Application::runInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = dpi; }

void Screen::SetSize(int width, int height) {
  // Keeps the last usable size, so that width and height are always positive.
  if (width <= 0 || height <= 0) return;
  State().width = width;
  State().height = height;
}

}  // namespace fk
