// Internal to the renderer.
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>

namespace fk {

// The device's programs. Each does as little as it can, because a software rasteriser pays for every instruction in
// every pixel: slicing and cutting are done to the geometry instead.
enum class Program { Solid, Picture, FoggedPicture, Glyph, Toon, Outline, Smooth, Count };

class GpuPrograms {
 public:
  GpuPrograms() = default;
  GpuPrograms(const GpuPrograms&) = delete;
  GpuPrograms& operator=(const GpuPrograms&) = delete;
  ~GpuPrograms();

  // Makes the program current, compiling it first if it is new. Returns its name.
  GLuint Use(Program program);
  // Compiles it now, if it is new, so that the first draw with it does not wait.
  void Prepare(Program program);

 private:
  std::array<GLuint, static_cast<size_t>(Program::Count)> names_{};
};

}  // namespace fk
