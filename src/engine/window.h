#pragma once

#include <memory>
#include <string>

namespace fk {

// The window with its OpenGL ES 3 context. Make it before the Engine, whose textures and meshes need the context to the
// end. Without a window everything works except drawing.
class Window {
 public:
  struct Options {
    std::string title;
    int width = 1280;
    int height = 720;
    // Needs no display. Nothing is shown, and Screen::SetSize may pick any size up to the one given here.
    bool offscreen = false;
    bool vsync = true;
    // Frames a second at most; 0 for no limit.
    int frameCap = 60;
  };

  // Throws std::runtime_error when there is no display or no such context.
  explicit Window(const Options& options);
  ~Window();

  // Runs frames and draws them until the game quits, the window is closed or the process is told to end.
  void Run();

  // The steps of Run. The first passes input, size, focus and minimising on to the engine, and blocks while minimised.
  void PollEvents();
  void Present();

 private:
  struct Native;

  std::unique_ptr<Native> native_;
  Options options_;
};

// Shows a message that ends the program in a window of its own, for a player who started it from a desktop launcher and
// sees no terminal; it returns once the window is closed. Without a display it does nothing.
void ShowFatalMessage(const std::string& title, const std::string& message);

}  // namespace fk
