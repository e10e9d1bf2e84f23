#pragma once

#include <filesystem>

namespace fk {

namespace Application {

// Where the game may write.
const std::filesystem::path& dataFolder();
// What ships with the programs, found relative to the executable, and the derived assets in it.
std::filesystem::path shareFolder();
std::filesystem::path assetFolder();

// Takes effect at the end of the frame.
void Quit();
bool isQuitting();
// Minimised, or behind another application of the phone. No frames run.
bool isPaused();

// What the game asks of the system. Both are only recorded: a window neither sleeps nor runs while minimised.
bool screenMaySleep();
void SetScreenMaySleep(bool maySleep);
bool runInBackground();
void SetRunInBackground(bool run);

}  // namespace Application

// The window in pixels, counted from the bottom left. While minimised it keeps its last size.
namespace Screen {

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

int width();
int height();
inline float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
// 0 when unknown.
float dpi();
inline Orientation orientation() { return Orientation::LandscapeLeft; }

// For the window and for tests.
void SetSize(int width, int height);
void SetDpi(float dpi);

}  // namespace Screen

}  // namespace fk
