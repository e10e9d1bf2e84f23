// fendrake-sprites SOURCE_DIR OUTPUT_DIR
//
// Draws every <path>.svg as <path>.png, with a <path>.sprite beside it that holds the sprite's measures. Pictures whose
// source has not changed are left alone. docs/rendering.md describes the attributes that are read.
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Raise this when the same source should give a different result.
constexpr int kRevision = 2;
// Multiplied by the density when the measures are written, so a sprite keeps its size in units at
// any density: 200 at density 2, 120 at density 1.2.
constexpr double kSvgPixelsPerUnit = 100;
// Picture pixels for each SVG pixel. A 1440p screen shows 1.6; large pictures settle for the 1.2 of 1080p.
constexpr double kSmallDensity = 2;
constexpr double kLargeDensity = 1.2;
// Compared with the area in SVG pixels, before any scaling. A drawing of exactly 640 by 640 still
// counts as small.
constexpr double kLargestSmallArea = 640 * 640;
// From this many pixels on, unpacking a PNG would stall the frame that first shows it.
constexpr int kFewestRawPixels = 1'500'000;
// Derive ends each measures file with this mark, and RemoveOrphans looks for it before deleting
// anything. If it changes, files written earlier are no longer recognised as this tool's.
constexpr std::string_view kSourceMark = "source ";

// A file that cannot be opened reads as empty text. Derive relies on this when a picture has no
// measures yet.
std::string ReadFile(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// The numbers in an attribute of the root element. One number stands for all of them.
template <size_t N>
std::array<double, N> RootAttribute(const std::string& svg, const std::string& name, double fallback) {
  std::array<double, N> result;
  result.fill(fallback);
  const size_t root = svg.find("<svg");
  // A missing attribute gives npos, which is no smaller than any position, so the test below
  // covers both that case and a match in a later element.
  const size_t start = svg.find(name + '=', root);
  if (start >= svg.find('>', root)) return result;

  const size_t quote = start + name.size() + 1;
  std::istringstream text(svg.substr(quote + 1, svg.find(svg[quote], quote + 1) - quote - 1));
  std::vector<double> numbers;
  for (double number; text >> number;) numbers.push_back(number);
  // Reading must stop at the end of the text, not at a stray character: "0.5,0.5" stops at the
  // comma and is refused, as is an empty value.
  if (!text.eof() || (numbers.size() != 1 && numbers.size() != N)) {
    throw std::runtime_error(fmt::format("{} takes {} numbers with spaces between them", name, N));
  }
  for (size_t i = 0; i < N; ++i) result[i] = numbers[i % numbers.size()];
  return result;
}

// Takes ownership of the error. The exception copies the message before the error is freed.
[[noreturn]] void Fail(GError* error) {
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
  throw std::runtime_error(error->message);
}

// A large opaque picture is also written as the game holds it: RGBA bytes, the bottom row first.
void WriteRawPixels(cairo_surface_t* surface, const fs::path& file) {
  // Removed first, so that a picture that has become smaller or transparent keeps no stale pixels
  // through the early returns below.
  fs::remove(file);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  if (width * height < kFewestRawPixels) return;
  cairo_surface_flush(surface);
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes and may pad rows, so rows are stepped by this and not by the
  // width.
  const int stride = cairo_image_surface_get_stride(surface) / sizeof *pixels;
  std::string bytes;
  for (int y = height - 1; y >= 0; --y) {
    for (const uint32_t argb : std::span(pixels + y * stride, width)) {
      // One pixel that is not fully opaque rules out the whole file, which has not been opened
      // yet. At full alpha, cairo's premultiplied colours equal the plain ones.
      if (argb >> 24 != 0xff) return;
      // Red, green, blue, then alpha: 0xff204060 becomes the bytes 20 40 60 ff.
      for (const int shift : {16, 8, 0, 24}) bytes += static_cast<char>(argb >> shift);
    }
  }
  if (!(std::ofstream(file, std::ios::binary) << bytes).flush())
    throw std::runtime_error("cannot write " + file.string());
}

// The measures are written last, so when a changed source fails to draw, the old mark stays behind
// and the next run tries again.
void Derive(const fs::path& source, const fs::path& picture) {
  const fs::path measures = fs::path(picture).replace_extension(".sprite");
  const std::string svg = ReadFile(source);
  const std::string mark = fmt::format("{}{}-{:x}\n", kSourceMark, kRevision, std::hash<std::string>()(svg));
  if (fs::exists(picture) && ReadFile(measures).ends_with(mark)) return;

  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> drawing(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
  if (!drawing) Fail(error);

  double width = 0, height = 0;
  // Without a size that converts to pixels, the viewBox supplies it. If that is missing too, the
  // box stays zero and the area check below throws.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &width, &height)) {
    RsvgRectangle box{};
    rsvg_handle_get_intrinsic_dimensions(drawing.get(), nullptr, nullptr, nullptr, nullptr, nullptr, &box);
    width = box.width;
    height = box.height;
  }
  const auto [density] =
      RootAttribute<1>(svg, "data-density", width * height <= kLargestSmallArea ? kSmallDensity : kLargeDensity);
  const auto pivot = RootAttribute<2>(svg, "data-pivot", 0.5);
  const auto border = RootAttribute<4>(svg, "data-border", 0);
  const RsvgRectangle area{0, 0, std::round(width * density), std::round(height * density)};
  if (area.width < 1 || area.height < 1) throw std::runtime_error("the svg element needs a width and a height");

  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(area.width), int(area.height)), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);
  // Each axis has its own scale to make up for the rounding: a width of 101 at density 1.2 gives
  // 121 pixels, not 121.2, and the drawing still fills them exactly.
  cairo_scale(pen.get(), area.width / width, area.height / height);
  const RsvgRectangle viewport{0, 0, width, height};
  if (!rsvg_handle_render_document(drawing.get(), pen.get(), &viewport, &error)) Fail(error);

  fs::create_directories(picture.parent_path());
  if (cairo_surface_write_to_png(surface.get(), picture.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + picture.string());
  }
  WriteRawPixels(surface.get(), fs::path(picture).replace_extension(".pixels"));
  std::ofstream out(measures);
  // Borders are scaled to picture pixels, so 12 becomes 24 at density 2, while the pivot is
  // written as given. The mark must come last, because the check for unchanged sources looks at
  // the end of the file.
  out << fmt::format("pixelsPerUnit {}\npivot {} {}\nborder {} {} {} {}\n{}", kSvgPixelsPerUnit * density, pivot[0],
                     pivot[1], border[0] * density, border[1] * density, border[2] * density, border[3] * density,
                     mark);
  if (!out.flush()) throw std::runtime_error("cannot write " + measures.string());
}

// Paths relative to the folder.
std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  // The output folder does not exist before the first run.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path().lexically_relative(folder));
  }
  return files;
}

// Pictures that other tools put into the folder bear no source mark, and stay.
void RemoveOrphans(const fs::path& sources, const fs::path& output) {
  for (fs::path file : FilesIn(output, ".sprite")) {
    if (fs::exists(sources / fs::path(file).replace_extension(".svg"))) continue;
    if (ReadFile(output / file).find(kSourceMark) == std::string::npos) continue;
    // The .sprite file goes last, since it is what the search finds: if a removal fails, the next
    // run can still find the rest. Removing a file that does not exist is no error.
    for (const char* extension : {".png", ".pixels", ".sprite"}) fs::remove(output / file.replace_extension(extension));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: fendrake-sprites SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const fs::path sources = argv[1], output = argv[2];
  RemoveOrphans(sources, output);

  const std::vector<fs::path> files = FilesIn(sources, ".svg");
  std::atomic<size_t> next = 0;
  std::atomic<bool> failed = false;
  // hardware_concurrency may return 0 when the number is unknown.
  std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& worker : workers) {
    worker = std::jthread([&] {
      // The atomic increment hands each index to one thread only, so no two threads draw the same
      // picture.
      for (size_t i; (i = next++) < files.size();) {
        try {
          // An exception that left the thread would end the program. Caught here, it costs one
          // picture, and the worker goes on to the next.
          Derive(sources / files[i], (output / files[i]).replace_extension(".png"));
        } catch (const std::exception& error) {
          fmt::print(stderr, "{}: error: {}\n", (sources / files[i]).string(), error.what());
          failed = true;
        }
      }
    });
  }
  // Destroying the threads joins them, so the result is read only after all pictures are done.
  workers.clear();
  return failed ? 1 : 0;
}
