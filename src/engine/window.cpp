/*
 * Opens an SDL window with an OpenGL ES 3 context and drives the game from it. Run repeats one
 * round until the application quits: PollEvents hands SDL's events to Input, Engine and
 * Application, the engine steps, and the frame is rendered and presented. Native holds the SDL
 * handles and translates the events. Mouse and touch positions pass through shares of the window
 * into drawable pixels, counted from the bottom left.
 */
#include "engine/window.h"

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/graphics.h"

namespace fk {
namespace {

constexpr int kMinWidth = 480;
constexpr int kMinHeight = 270;

// Scancodes name places on the keyboard, so W, A, S and D stay together on any layout. Two
// scancodes may give one key.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_F1, Key::F1},
};

[[noreturn]] void ThrowSdlError(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The graphics driver keeps memory in globals. Were it unloaded with the window, that memory would be lost, and the
// leak checker would blame us.
void KeepLibrariesLoaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        return 0;
      },
      &names);
  // The names were collected first so that dlopen is not called from within the walk. RTLD_NOLOAD
  // finds only what is already loaded, and RTLD_NODELETE keeps it mapped for the rest of the
  // process.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// From shares of the window, counted from the top left.
Vec2 ToPixels(float x, float y) { return {x * Screen::width(), (1 - y) * Screen::height()}; }

void PushTouch(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
  // A touchpad reports fingers too, but not as places in the window.
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  Input::Push(Touch{static_cast<int>(finger.fingerId), phase, ToPixels(finger.x, finger.y)});
}

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  // Also runs when the constructor of Window throws half way, hence the null tests. The context
  // goes before its window, and both before the video subsystem.
  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // SDL counts the mouse in window units, which may be larger than pixels on a high-DPI display;
  // 0.5 aims at the middle of a unit. In a 1280 by 720 window with 2560 by 1440 pixels, the top
  // left unit gives (1, 1439).
  void PushMouse(int x, int y) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(window, &width, &height);
    Input::Push(Input::MouseMove{ToPixels((x + 0.5f) / width, (y + 0.5f) / height)});
  }

  void Handle(const SDL_Event& event) const {
    switch (event.type) {
      // SDL reports SIGINT and SIGTERM this way too.
      case SDL_QUIT: return Application::Quit();
      case SDL_WINDOWEVENT: return Handle(event.window);
      case SDL_MOUSEMOTION: return PushMouse(event.motion.x, event.motion.y);
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) Input::Push(Input::MouseButton{event.type == SDL_MOUSEBUTTONDOWN});
        return;
      case SDL_MOUSEWHEEL: return Input::Push(Input::Wheel{event.wheel.preciseY});
      case SDL_FINGERDOWN: return PushTouch(event.tfinger, TouchPhase::Began);
      case SDL_FINGERMOTION: return PushTouch(event.tfinger, TouchPhase::Moved);
      case SDL_FINGERUP: return PushTouch(event.tfinger, TouchPhase::Ended);
      case SDL_TEXTINPUT: return Input::Push(Input::TextTyped{event.text.text});
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        for (const auto& [scancode, key] : kKeys) {
          if (scancode == event.key.keysym.scancode) Input::Push(Input::KeyChange{key, event.type == SDL_KEYDOWN});
        }
        return;
      default: return;
    }
  }

  static void Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_MINIMIZED: return Engine::SetPaused(true);
      // A minimised window may come back maximised, so either event ends the pause.
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: return Engine::SetPaused(false);
      case SDL_WINDOWEVENT_FOCUS_GAINED: return Engine::SetFocused(true);
      case SDL_WINDOWEVENT_FOCUS_LOST: return Engine::SetFocused(false);
      default: return;
    }
  }
};

Window::Window(const Options& options) : native_(std::make_unique<Native>()), options_(options) {
  if (options.offscreen) {
    // Hints come before the video subsystem starts, which reads them. The override priority wins
    // over an SDL_VIDEODRIVER variable in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  // Otherwise SDL would report a touch a second time as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ThrowSdlError("cannot open the display");

  // SDL uses these when it makes the window and the context, so they are set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  native_->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!native_->window) ThrowSdlError("cannot open a window");
  if (!options.offscreen) SDL_SetWindowMinimumSize(native_->window, kMinWidth, kMinHeight);
  native_->context = SDL_GL_CreateContext(native_->window);
  if (!native_->context) ThrowSdlError("cannot start OpenGL ES 3");
  KeepLibrariesLoaded();
  SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
}

Window::~Window() = default;

void Window::Run() {
  using SteadyClock = std::chrono::steady_clock;
  const std::chrono::nanoseconds shortestFrame(options_.frameCap > 0 ? 1'000'000'000 / options_.frameCap : 0);
  // A longer gap is a pause or a stall, which the frames do not make up for.
  constexpr double kLongestFrame = 1;

  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(native_->window), nullptr, &dpi, nullptr) == 0) Screen::SetDpi(dpi);

  auto last = SteadyClock::now();
  auto due = last;
  // Events come before the test, so a quit ends the loop without another frame.
  while (PollEvents(), !Application::isQuitting()) {
    const auto now = SteadyClock::now();
    const double seconds = std::chrono::duration<double>(now - std::exchange(last, now)).count();
    Application::isPaused() ? Engine::StepPaused() : Engine::Step(std::min(seconds, kLongestFrame));
    RenderFrame();
    Present();
    // A late frame is made up for, but by no more than one frame. With 20 ms frames and the last
    // due at 100, work that ends at 130 gives 120, so there is no sleep and the next is due at
    // 140; work that ends at 200 gives 180, and the older backlog is dropped.
    due = std::max(due + shortestFrame, SteadyClock::now() - shortestFrame);
    std::this_thread::sleep_until(due);
  }
}

void Window::PollEvents() {
  const auto mustBlock = [this] {
    return (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_MINIMIZED) && !Application::isQuitting();
  };
  // A signal does not wake SDL, which looks for one only when it is asked for events.
  constexpr int kSignalCheckMs = 250;
  SDL_Event event;
  // With a timeout of 0 the inner loop only drains the queue. While minimised it waits up to 250
  // ms for an event, and the outer loop starts it again until the window is back or the game
  // quits.
  do {
    while (SDL_WaitEventTimeout(&event, mustBlock() ? kSignalCheckMs : 0)) native_->Handle(event);
  } while (mustBlock());

  // Read on each call, so that a resize needs no event of its own.
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(native_->window, &width, &height);
  Screen::SetSize(width, height);
}

void Window::Present() { SDL_GL_SwapWindow(native_->window); }

// SDL allows this without a window, and even before it is initialised.
void ShowFatalMessage(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace fk
