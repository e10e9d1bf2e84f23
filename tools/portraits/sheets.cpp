/*
 * Builds five contact sheets from the models and the sprites folder. One Studio photographs the
 * models in turn, and since it holds a single model at a time, each shot is taken before the next
 * Show. The shots and the picture files become cells, and SaveGrid lays each list of cells out on
 * one sheet. A missing folder, an unreadable picture or an empty list ends the run with an
 * exception, and the sheets saved before it stay on disk.
 */
#include "tools/portraits/sheets.h"

#include <set>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/files.h"
#include "engine/models/figure.h"
#include "engine/render/text_mesh.h"
#include "engine/resources.h"
#include "scenes/models/models.h"
#include "tools/portraits/studio.h"

namespace fk {
namespace {

namespace fs = std::filesystem;
using Kind = ModelSource::Kind;

constexpr Color32 kPaper{0xff, 0xf6, 0xe3};
// Serves both as the ground of the icon sheet and as the colour of captions, which are read
// against kPaper.
constexpr Color32 kPanel{0x55, 0x3c, 0xab};

// Pictures of one size in rows, from the top left.
void SaveGrid(const fs::path& file, const std::vector<Image>& cells, int columns, Color32 ground) {
  // The size of every cell is taken from the first, so an empty list has no size to give.
  if (cells.empty()) throw std::runtime_error("there is nothing to show in " + file.string());
  const int count = static_cast<int>(cells.size()), width = cells[0].width(), height = cells[0].height();
  // The number of rows is rounded up: 15 cells in 7 columns make 3 rows, the last with one
  // picture.
  Image sheet(columns * width, (count + columns - 1) / columns * height, ground);
  for (int i = 0; i < count; ++i) {
    // Overlay counts from the bottom, so rows are turned over. With 15 cells of 300 by 300 in 7
    // columns the sheet is 900 high, and cell 8 goes to left 300, bottom 300, which is the middle
    // row.
    Overlay(sheet, cells[i], i % columns * width, sheet.height() - (i / columns + 1) * height);
  }
  Save(file, EncodePng(sheet));
}

Image ReadPicture(const fs::path& file) {
  const std::optional<Image> picture = DecodeImage(ReadFile(file).value_or(""));
  if (!picture) throw std::runtime_error("cannot read " + file.string());
  return *picture;
}

// Keeps the proportions and also enlarges: 256 by 128 fitted into 96 becomes 96 by 48.
Image FitInto(const Image& picture, int pixels) {
  const int longest = std::max(picture.width(), picture.height());
  return picture.Resized(picture.width() * pixels / longest, picture.height() * pixels / longest);
}

Image CaptionedShot(Studio& studio, const ModelSource& source, const Studio::View& view) {
  SceneObject& caption = studio.Show(source.TemplatePath()).AddChild("Caption");
  caption.SetRotation(Studio::Orientation(view));
  // Near the top left corner, as the view reaches 0.5 of its size to each side. The depth of -5
  // puts the text between the model and the camera, which stands at -10. Position and letter size
  // both scale with the view, so captions look alike in close and wide shots.
  caption.SetPosition(Studio::Orientation(view) * Vec3(view.centre + view.size * Vec2(-0.42f, 0.44f), -5));
  auto& text = caption.Add<TextMesh>();
  text.text = source.file.stem().string();
  text.characterSize = view.size * 0.055f;
  text.color = kPanel.ToColor();
  return studio.Shoot(view, 300);
}

void AppendStrips(Studio& studio, const ModelSource& source, std::vector<Image>& cells) {
  const std::pair<const char*, std::vector<float>> kFrames[] = {{"attack_melee", {0.26f, 0.37f, 0.47f}},
                                                                {"attack_range", {0.33f, 0.48f}},
                                                                {"self", {0.18f, 0.42f}},
                                                                {"hit", {0.24f}},
                                                                {"death", {0.3f, 1}}};
  // Showing the model again replaces the captioned one, so the strips carry no caption. The
  // animator belongs to the shown object and is good until the next Show.
  auto& animator = *studio.Show(source.TemplatePath()).Get<Animator>();
  AnimatorController controller;
  for (const ClipPtr& clip : LoadAnimationClips(source.folder)) controller.Add(*clip);
  animator.SetController(controller);
  for (const auto& [state, times] : kFrames) {
    for (float time : times) {
      animator.Play(state, time);
      animator.Update(0);
      cells.push_back(studio.Shoot({.yaw = -45, .centre = {-0.35f, 1.5f}, .size = 4.4f}, 170));
    }
  }
}

// Each icon large, and beside it at the smallest size at which it must still be told from the others.
std::vector<Image> IconCells(const fs::path& sprites) {
  constexpr int kLarge = 96, kSmall = 48, kGap = 6;
  std::vector<Image> cells;
  for (const char* folder : {"Icons", "Abilities", "Items", "Store", "Challenges", "Flags", "NotificationIcons",
                             "Monsters", "VariousObjects"}) {
    // The set sorts the paths. A directory is listed in no fixed order, and without sorting the
    // icons could change places from run to run.
    for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(sprites / folder), {})) {
      if (file.extension() != ".png") continue;
      const Image icon = ReadPicture(file);
      Image& cell = cells.emplace_back(kLarge + kSmall + 3 * kGap, kLarge + 2 * kGap);
      Overlay(cell, FitInto(icon, kLarge), kGap, kGap);
      Overlay(cell, FitInto(icon, kSmall), kLarge + 2 * kGap, kGap);
    }
  }
  return cells;
}

// Every backdrop, with two monsters before it to show that they stand out.
std::vector<Image> StageCells(Studio& studio, const fs::path& sprites, const std::vector<ModelSource>& monsters) {
  constexpr int kWidth = 864, kHeight = 496, kMonsterPixels = 230, kFloor = 120;
  std::vector<Image> cells;
  size_t next = 0;
  for (const char* folder : {"Backgrounds", "UI/Backgrounds"}) {
    for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(sprites / folder), {})) {
      if (file.extension() != ".png") continue;
      Image& cell = cells.emplace_back(ReadPicture(file).Resized(kWidth, kHeight));
      for (int side : {-1, 1}) {
        // Steps of 5 mix the monsters: with 12 of them the order is 0, 5, 10, 3, 8, 1. All get a
        // turn unless their number is a multiple of 5.
        studio.Show(monsters[next++ * 5 % monsters.size()].TemplatePath());
        // The lefts come to 173 and 461, which centres the pictures at one and two thirds of the
        // width.
        Overlay(cell, studio.Shoot({.yaw = static_cast<float>(side) * -40}, kMonsterPixels),
                (kWidth - kMonsterPixels) / 2 + side * kWidth / 6, kFloor);
      }
    }
  }
  return cells;
}

}  // namespace

void DrawContactSheets(const fs::path& models, const fs::path& sprites, const fs::path& output) {
  Studio studio(models);
  std::vector<ModelSource> monsters;
  std::vector<Image> monsterCells, companionCells, clipCells;
  std::set<std::string> plansShown;
  for (const ModelSource& source : ListModels(models)) {
    const Studio::View small{.centre = {0, 0.55f}, .size = 1.5f};
    const Image shot = CaptionedShot(studio, source, source.kind == Kind::Companion ? small : Studio::View{});
    (source.kind == Kind::Monster ? monsterCells : companionCells).push_back(shot);
    if (source.kind != Kind::Monster) continue;
    monsters.push_back(source);
    // True for the first monster of a plan only, so the order of ListModels decides which one
    // stands for it.
    if (plansShown.insert(Resources::Load<Figure>(source.folder)->plan()).second)
      AppendStrips(studio, source, clipCells);
  }
  // Must come before the clips and the stages: it throws when there are no monsters, and those two
  // would then divide by zero.
  SaveGrid(output / "monsters.png", monsterCells, 7, kPaper);
  SaveGrid(output / "companions.png", companionCells, 7, kPaper);
  // Each plan adds the same 10 frames, so this gives 10 columns and one row to a plan.
  SaveGrid(output / "clips.png", clipCells, static_cast<int>(clipCells.size() / plansShown.size()), kPaper);
  SaveGrid(output / "icons.png", IconCells(sprites), 16, kPanel);
  SaveGrid(output / "stages.png", StageCells(studio, sprites, monsters), 2, kPaper);
}

}  // namespace fk
