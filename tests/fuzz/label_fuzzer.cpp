// A label's text as the game makes it: a translation's placeholders filled in, its icon tokens and line breaks
// expanded, and the inline image markup laid out in the game's own fonts.
//
// The first byte sets the label's options and the second its frame; the rest is the translation text. A placeholder
// without an argument, a format that fits no number and markup that names no picture are shown as they are or as "_";
// none may break the label.
#include "engine/scene.h"
#include "scenes/builders.h"
#include "scenes/theme.h"
#include "tests/fuzz/fuzz_world.h"
#include "ui/text_2d.h"
#include "ui/text_format.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"

namespace fk::fuzz {
namespace {

enum Option : std::uint8_t {
  kWrap = 1,
  kFit = 2,
  kHideImages = 4,
  kMarkupAsText = 8,
  kFixedWidth = 16,
  kHeavy = 32,
};

constexpr TTextAlign kAligns[] = {TTextAlign::Left, TTextAlign::Justify, TTextAlign::Right, TTextAlign::Center};
constexpr TVerticalTextAlign kVerticalAligns[] = {TVerticalTextAlign::Top, TVerticalTextAlign::Middle,
                                                  TVerticalTextAlign::Bottom};

// A label in the body text and one in the heavy, outlined face, with English as the language.
class Labels {
 public:
  Labels() {
    TranslationLoader::SetTranslation("EN", true);
    Instantiate({"Screen", [this](SceneObject& root) {
                   body_ = &Label(root, "Body", theme::kBody, {6, 2}).As<Text2D>();
                   heading_ = &Label(root, "Heading", theme::kHeading, {6, 2}).As<Text2D>();
                 }});
    World::Step();
  }

  Text2D& Get(bool heavy) const { return heavy ? *heading_ : *body_; }

 private:
  Text2D* body_ = nullptr;
  Text2D* heading_ = nullptr;
};

}  // namespace
}  // namespace fk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fk;
  using namespace fk::fuzz;
  static World world;
  static const Labels labels;
  if (size < 2) return 0;

  const std::uint8_t options = data[0];
  Text2D& label = labels.Get(options & kHeavy);
  label.SetWrapText(options & kWrap);
  label.SetFitToFrameText(options & kFit);
  label.hideImgs = options & kHideImages;
  label.showsMarkupAsText = options & kMarkupAsText;
  label.SetIsFixedCharWidth(options & kFixedWidth);
  label.SetTextAlign(kAligns[options >> 6]);
  label.SetVerticalTextAlign(kVerticalAligns[data[1] % 3]);
  label.SetFrame({0, 0, 0.5f + (data[1] >> 2) * 0.25f, 1.5f});

  const std::string pattern = TranslationManager::instance().Adjusted(std::string(AsText(data + 2, size - 2)));
  label.SetText(FormatText(pattern, "Bo", 12, -3, 0.5f, 1234567.891, "<img>Icons/heal</img>"));
  World::Step();
  label.MeasureString();
  label.MeasureStringHeight(2);
  label.shownText();
  label.worldBounds();
  return 0;
}
