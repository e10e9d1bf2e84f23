/*
 * Keeps a stack of open sheets and one notice in a component that is made on first use and
 * survives scene loads. In each frame the topmost open sheet is asked for its form, which is used
 * to handle input and, filled again, to lay out and paint the picture. Nothing of a layout is kept
 * between frames; only the page, the rectangle pressed and the Escape state carry over. Closed
 * sheets are removed after their input has been handled, and the game gets its input back when the
 * last one is gone.
 */
#include <algorithm>
#include <optional>
#include <ranges>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "platform/sheets/sheet.h"
#include "platform/sheets/sheet_layout.h"
#include "platform/sheets/sheet_painter.h"

namespace fk {
namespace {

constexpr float kNoticeSeconds = 6;
constexpr float kNoticeFadeSeconds = 0.4f;
// In characters, not bytes.
constexpr std::size_t kLongestText = 256;
constexpr float kHoverShade = 0.06f;
constexpr float kPressShade = 0.16f;

// The mouse, or the first finger if there is one.
struct Pointer {
  Vec2 point;
  bool wentDown = false;
  bool wentUp = false;

  static Pointer Of(const InputState& input) {
    if (input.touches.empty()) return {SheetPointAt(input.mousePosition), input.mouseWentDown, input.mouseWentUp};
    const Touch& touch = input.touches.front();
    return {SheetPointAt(touch.position), touch.phase == TouchPhase::Began, touch.phase == TouchPhase::Ended};
  }
};

// Works on whole characters, so Backspace takes off a complete "é" and not half of its bytes.
// Control characters are dropped, as is what is typed past the limit; a text that is already
// longer is not cut.
void Edit(std::string& text, const InputState& input) {
  if (input.typedText.empty() && !input.Typed(Key::Backspace)) return;
  std::u32string characters = ToUtf32(text);
  if (input.Typed(Key::Backspace) && !characters.empty()) characters.pop_back();
  for (const char32_t typed : ToUtf32(input.typedText)) {
    if (typed >= U' ' && characters.size() < kLongestText) characters += typed;
  }
  text = ToUtf8(characters);
}

// Keeps the open sheets and the notice, gives the topmost sheet its input, and has them drawn.
class SheetHost : public Component {
 public:
  static SheetHost* ifAny() { return Singleton<Ref<SheetHost>>(); }

  static SheetHost& instance() {
    if (!ifAny()) Singleton<Ref<SheetHost>>() = NewObject("PhoneSheets").Add<SheetHost>();
    return *ifAny();
  }

  void Open(std::unique_ptr<Sheet> sheet) {
    sheets_.push_back(std::move(sheet));
    // One capture serves the whole stack, so a sheet opened over another leaves it as it is.
    if (!capture_) capture_.emplace();
    openedInFrame_ = Time::frame();
    ForgetPresses();
  }

  // A closed sheet can still be in the list until TakeInput removes it, so it has to be skipped
  // here.
  Sheet* top() const {
    for (const auto& sheet : sheets_ | std::views::reverse) {
      if (!sheet->isClosed()) return sheet.get();
    }
    return nullptr;
  }

  void ShowNotice(std::string text) {
    notice_ = std::move(text);
    noticeSecondsLeft_ = kNoticeSeconds;
  }

  SheetLayout Layout() const {
    SheetLayout layout;
    if (Sheet* sheet = top()) layout.AddSheet(*sheet, FormOf(*sheet));
    // Full until the last 0.4 seconds, then fading: with 0.2 seconds left the opacity is 0.5.
    if (noticeSecondsLeft_ > 0) layout.AddNotice(notice_, Clamp01(noticeSecondsLeft_ / kNoticeFadeSeconds));
    return layout;
  }

  void OnCreate() override {
    object().KeepAcrossScenes();
    painter_ = object().Add<SheetPainter>();
    // This path handles input and paints in one go, and does not count down the notice.
    Engine::whilePaused().Add(this, [this] {
      TakeInput();
      Paint();
    });
  }

  void OnFrame() override {
    noticeSecondsLeft_ -= Time::unscaledDelta();
    // The input of the frame in which a sheet was opened was meant for what lies under it.
    if (openedInFrame_ != Time::frame()) TakeInput();
  }

  void OnLateFrame() override { Paint(); }

 private:
  static SheetForm FormOf(Sheet& sheet) {
    SheetForm form;
    sheet.Fill(form);
    return form;
  }

  void TakeInput() {
    if (Sheet* sheet = top()) Guarded(sheet->name, [&] { Operate(*sheet, Input::System()); });
    // Sheets are destroyed here and not in Close, because the action that closed one may still be
    // running inside it. The presses are forgotten so that the sheet below does not act on the
    // release of a tap it never saw begin.
    if (std::erase_if(sheets_, [](const auto& sheet) { return sheet->isClosed(); })) ForgetPresses();
    if (sheets_.empty()) capture_.reset();
  }

  // Escape and taps act on their release, and only if this sheet saw them begin. So the game never gets half of one.
  void Operate(Sheet& sheet, const InputState& input) {
    const SheetForm form = FormOf(sheet);
    if (form.editedText) Edit(*form.editedText, input);
    // Enter ends the handling for this frame, as its action may have closed the sheet.
    if (form.onEnter && input.Pressed(Key::Enter)) return form.onEnter();

    escapePressed_ |= input.Pressed(Key::Escape);
    if (input.Released(Key::Escape) && std::exchange(escapePressed_, false)) return sheet.OnBack();

    const Pointer pointer = Pointer::Of(input);
    if (pointer.wentDown || pointer.wentUp) {
      SheetLayout layout;
      layout.AddSheet(sheet, form);
      const SheetPart* control = layout.ControlAt(pointer.point);
      // A press is remembered by its rectangle, since the parts are built anew each time and a
      // pointer to one would not last until the release.
      const std::optional<Rect> touched = control ? std::optional(control->item.rect) : std::nullopt;
      if (pointer.wentDown) pressed_ = touched;
      // Down is handled before up, so a tap that begins and ends within one frame still counts.
      // The check of the control is needed because a press and a release that both miss compare as
      // equal, too.
      if (pointer.wentUp && std::exchange(pressed_, std::nullopt) == touched && control) return control->action();
    }

    // The page may run past either end here; the next layout puts it back in range.
    if (input.wheel < 0 || input.Typed(Key::PageDown)) ++sheet.page;
    if (input.wheel > 0 || input.Typed(Key::PageUp)) --sheet.page;
  }

  void ForgetPresses() {
    pressed_.reset();
    escapePressed_ = false;
  }

  void Paint() {
    SheetLayout layout = Layout();
    // When the last shape has gone, one empty layout is still passed on to replace the old
    // picture. After that, nothing is painted until there is something to show.
    if (layout.shapes.empty() && !painted_) return;
    painted_ = !layout.shapes.empty();
    if (const SheetPart* control = layout.ControlAt(Pointer::Of(Input::System()).point)) {
      const Color shade = kBlack.WithAlpha(pressed_ == control->item.rect ? kPressShade : kHoverShade);
      // Added last, so the shade lies over the control.
      layout.shapes.push_back(SheetBox{control->item.rect, shade, SheetLayout::kControlRadius});
    }
    painter_->Paint(layout);
  }

  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::optional<Input::Capture> capture_;
  std::int64_t openedInFrame_ = -1;
  std::optional<Rect> pressed_;
  bool escapePressed_ = false;

  std::string notice_;
  float noticeSecondsLeft_ = 0;

  Ref<SheetPainter> painter_;
  bool painted_ = false;
};

}  // namespace

void Sheets::Open(std::unique_ptr<Sheet> sheet) { SheetHost::instance().Open(std::move(sheet)); }

Sheet* Sheets::top() { return SheetHost::ifAny() ? SheetHost::ifAny()->top() : nullptr; }

void Sheets::ShowNotice(std::string text) { SheetHost::instance().ShowNotice(std::move(text)); }

// Works from a fresh layout, so it does not depend on a frame having been painted. It makes no
// host if there is none.
std::vector<SheetItem> Sheets::VisibleItems() {
  std::vector<SheetItem> items;
  if (!SheetHost::ifAny()) return items;
  // The loop's reference to the member keeps the whole temporary layout alive, so its items can be
  // moved out.
  for (SheetPart& part : SheetHost::ifAny()->Layout().parts) {
    part.item.rect = PixelsOf(part.item.rect);
    items.push_back(std::move(part.item));
  }
  return items;
}

}  // namespace fk
