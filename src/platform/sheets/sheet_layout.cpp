/*
 * Turns a filled form or a notice into two lists: shapes to paint, from back to front, and parts,
 * which carry the names, rectangles and actions used for taps and scripts. A Composer lives for
 * one sheet: it measures the rows, splits them into pages, then moves a cursor down the panel and
 * adds shapes and parts as it goes. Everything is in sheet units with the origin at the centre of
 * the window and y pointing down. The functions near the end convert between these units and
 * pixels, whose y points up.
 */
#include "platform/sheets/sheet_layout.h"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "engine/application.h"

namespace fk {
namespace {

using Kind = SheetRow::Kind;

constexpr Vec2 kDesignSize{1280, 720};

constexpr Color kShade = Color::Hex(0x0b0f14, 0.6f);
constexpr Color kPaper = Color::Hex(0xf8f9fb);
constexpr Color kInk = Color::Hex(0x1f2630);
constexpr Color kPaleInk = Color::Hex(0x667080);
constexpr Color kRule = Color::Hex(0xe3e7ec);
constexpr Color kIdle = Color::Hex(0xaab2bd);
constexpr Color kAccent = Color::Hex(0x0f7b8a);

constexpr SheetFont kTitleFont{26, true};
constexpr SheetFont kLabelFont{21};
constexpr SheetFont kRowFont{19};
constexpr SheetFont kSmallFont{15};

constexpr float kWidth = 620;
constexpr float kLargeWidth = 860;
// Leaves at least 20 units free above and below, as the view is never less than 720 high.
constexpr float kMaxHeight = 680;
constexpr float kPadding = 28;
constexpr float kGap = 12;
constexpr float kTitleHeight = 48;
constexpr float kButtonHeight = 48;
constexpr float kTabHeight = 42;
constexpr float kPagerHeight = 34;
constexpr float kShortRowHeight = 42;
constexpr float kTallRowHeight = 53;
constexpr Vec2 kSwitchSize{48, 26};
constexpr int kSheetRadius = 16;
constexpr int kRadius = SheetLayout::kControlRadius;

Rect Shrunk(Rect rect, float by) { return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by}; }

SheetFont FontOf(const SheetRow& text) { return text.kind == Kind::Note ? kSmallFont : kLabelFont; }

// Lays one sheet out from the top down.
class Composer {
 public:
  // The usable width is 564 for a normal sheet (620 less twice 28) and 804 for a large one.
  Composer(SheetLayout& layout, Sheet& sheet, const SheetForm& form)
      : layout_(layout), sheet_(sheet), form_(form), width_((sheet.large ? kLargeWidth : kWidth) - 2 * kPadding) {}

  // Everything but the rows has a fixed height, the frame. With title, tabs and footer it is 56 +
  // 48 + 54 + 60 = 218, which leaves 462 for the rows. These sums must match the strips that are
  // taken below, or the footer would miss its place.
  void Compose() {
    const float frame = 2 * kPadding + (sheet_.title.empty() ? 0 : kTitleHeight) +
                        (form_.tabs.empty() ? 0 : kTabHeight + kGap) +
                        (form_.footer.empty() ? 0 : kButtonHeight + kGap);
    const float room = kMaxHeight - frame;
    float needed = 0;
    for (const SheetRow& row : form_.rows) needed += HeightOf(row);
    // The pager takes its 34 from the rows, but just when they do not all fit on one page.
    const auto pages = Paginate(needed <= room ? room : room - kPagerHeight);
    // Written back to the sheet, so that a page turned too far, or one that went when the list got
    // shorter, is corrected. There is at least one page even without rows, so the upper bound is
    // not negative.
    sheet_.page = std::clamp<int>(sheet_.page, 0, pages.size() - 1);

    const float body = sheet_.large ? room : std::min(needed, room);
    const Rect panel = Rect::Around({}, {width_ + 2 * kPadding, frame + body});
    Box(SheetView(), kShade);
    Box(panel, kPaper, kSheetRadius);
    // Added before the other parts, as the first item must be the sheet itself. It has no action
    // and so takes no taps.
    Part({sheet_.name, sheet_.title, "", panel});

    y_ = panel.y + kPadding;
    if (!sheet_.title.empty()) {
      Line(kTitleFont.FitStart(sheet_.title, width_), kTitleFont, kInk, Take(kTitleHeight - kGap, kGap));
    }
    if (!form_.tabs.empty()) Buttons(form_.tabs, form_.selectedTab, Take(kTabHeight, kGap));
    const float bodyEnd = y_ + body;
    for (const SheetRow& row : pages[sheet_.page]) Row(row);
    // Placed from the end of the body and not after the last row, so the pager and the footer stay
    // put on a short last page.
    if (pages.size() > 1) Pager(pages.size(), {-width_ / 2, bodyEnd - kPagerHeight, width_, kPagerHeight});
    y_ = bodyEnd + kGap;
    Buttons(form_.footer, 0, Take(kButtonHeight));
  }

 private:
  // The next strip of the sheet.
  Rect Take(float height, float gapBelow = 0) {
    // The exchange hands out the old cursor as the top of the strip and moves the cursor past the
    // strip and its gap.
    return {-width_ / 2, std::exchange(y_, y_ + height + gapBelow), width_, height};
  }

  // Includes the gap below a row. Row takes the same height in total, so a change to one must be
  // made in the other.
  float HeightOf(const SheetRow& row) const {
    switch (row.kind) {
      case Kind::Label:
      case Kind::Note: return FontOf(row).Wrap(row.text, width_).size() * FontOf(row).lineHeight() + kGap;
      case Kind::Entry:
      case Kind::Switch: return row.detail.empty() ? kShortRowHeight : kTallRowHeight;
      default: return kButtonHeight + kGap;
    }
  }

  // Fills each page until the next row would not fit. With a room of 428, eight rows of 53 come to
  // 424 and the ninth starts page two. A row taller than the room gets a page of its own, because
  // the first row of a page is accepted unchecked. The spans point into the form's rows, which
  // must not change meanwhile.
  std::vector<std::span<const SheetRow>> Paginate(float room) const {
    std::vector<std::span<const SheetRow>> pages;
    auto first = form_.rows.begin();
    float used = 0;
    for (auto row = first; row != form_.rows.end(); ++row) {
      const float height = HeightOf(*row);
      if (used + height > room && row != first) {
        pages.emplace_back(std::exchange(first, row), row);
        used = 0;
      }
      used += height;
    }
    pages.emplace_back(first, form_.rows.end());
    return pages;
  }

  void Row(const SheetRow& row) {
    const bool isListed = row.kind == Kind::Entry || row.kind == Kind::Switch;
    // Rows of a list touch each other and are parted by a rule, while the other kinds give up the
    // gap at the end of their height.
    const Rect rect = isListed ? Take(HeightOf(row)) : Take(HeightOf(row) - kGap, kGap);
    // Returns before the part is added, since Button adds its own.
    if (row.kind == Kind::Button) return Button({row.text, row.action}, false, rect);
    // The text of a masked field is bullets by now, so the item shows no more than the screen
    // does.
    Part({row.name, row.text, row.value, rect}, row.action);
    if (isListed) return ListRow(row, rect);
    if (row.kind == Kind::TextField) return TextField(row.text, rect);

    const SheetFont font = FontOf(row);
    Rect line{rect.x, rect.y, rect.width, font.lineHeight()};
    for (std::string& text : font.Wrap(row.text, width_)) {
      Line(std::move(text), font, row.kind == Kind::Note ? kPaleInk : kInk, line);
      line.y += line.height;
    }
  }

  void ListRow(const SheetRow& row, Rect strip) {
    Box({strip.x, strip.max().y - 1, strip.width, 1}, kRule);
    const Rect rect{strip.x + kGap / 2, strip.y, strip.width - kGap, strip.height};
    // What stands at the right end is measured first and the text gets the rest. In a normal sheet
    // the inner width is 552, so beside a switch 552 - 48 - 12 = 492 remain. A value may take up
    // to half the width.
    float taken = kSwitchSize.x;
    if (row.kind == Kind::Switch) {
      Switch(row.on, Rect::Around({rect.max().x - kSwitchSize.x / 2, rect.center().y}, kSwitchSize));
    } else {
      const std::string value = kRowFont.FitStart(row.value, rect.width / 2);
      Line(value, kRowFont, row.action ? kAccent : kPaleInk, rect, 1);
      taken = kRowFont.Width(value);
    }

    const float room = rect.width - taken - kGap;
    // With a detail the text moves to the upper two thirds; without one it is centred in the whole
    // row.
    const float upper = row.detail.empty() ? rect.height : rect.height * 0.66f;
    Line(kRowFont.FitStart(row.text, room), kRowFont, kInk, {rect.x, rect.y, room, upper});
    Line(kSmallFont.FitStart(row.detail, room), kSmallFont, kPaleInk,
         {rect.x, rect.center().y - 1, room, rect.height / 2});
  }

  void Switch(bool on, Rect track) {
    constexpr float kRim = 3;
    // The knob is a square at one end of the track, less the rim on each side: 26 - 6 = 20 across.
    const Rect knob = Shrunk({on ? track.max().x - track.height : track.x, track.y, track.height, track.height}, kRim);
    Box(track, on ? kAccent : kIdle, static_cast<int>(track.height / 2));
    Box(knob, kWhite, static_cast<int>(knob.height / 2));
  }

  void TextField(const std::string& text, Rect rect) {
    constexpr int kStroke = 2;
    // The border is a filled box with a smaller white one on top.
    Box(rect, kAccent, kRadius);
    Box(Shrunk(rect, kStroke), kWhite, kRadius - kStroke);
    const Rect inside = Shrunk(rect, kGap);
    // Keeps the end of a long text, where typing takes place, and leaves room for the caret drawn
    // after it.
    const std::string shown = kLabelFont.FitEnd(text, inside.width - kStroke);
    Line(shown, kLabelFont, kInk, inside);
    Box({inside.x + kLabelFont.Width(shown) + 1, inside.y, kStroke, inside.height}, kAccent);
  }

  void Buttons(const std::vector<SheetButton>& buttons, int main, Rect strip) {
    // Each button is followed by a gap, so one gap is added to the width to let the last button
    // end at the edge. Two buttons in 564 give a pitch of 288: they are 276 wide and start at 0
    // and 288. The lower bound of 1 avoids a division by zero for an empty list.
    const float pitch = (strip.width + kGap) / std::max<std::size_t>(buttons.size(), 1);
    for (int i = 0; i < std::ssize(buttons); ++i) {
      Button(buttons[i], i == main, {strip.x + i * pitch, strip.y, pitch - kGap, strip.height});
    }
  }

  // A main button that is disabled loses its accent colour.
  void Button(const SheetButton& button, bool isMain, Rect rect, SheetFont font = kRowFont) {
    const bool filled = isMain && button.enabled;
    Box(rect, filled ? kAccent : kRule, kRadius);
    // A caption that is too wide is made smaller and not cut: one of 504 in a button of 276 has
    // 252 to fit in, so its font is halved. The lower bound of 1 covers an empty caption.
    font.size *= std::min(1.0f, (rect.width - 2 * kGap) / std::max(font.Width(button.caption), 1.0f));
    Line(button.caption, font, filled ? kWhite : button.enabled ? kInk : kIdle, rect, 0.5f);
    const std::string& name = button.name.empty() ? button.caption : button.name;
    // Without an action a disabled button is still listed, but it is not touchable and takes no
    // taps.
    Part({name, button.caption, "", rect}, button.enabled ? button.action : nullptr);
  }

  void Pager(int pageCount, Rect strip) {
    constexpr float kButtonWidth = 110;
    constexpr float kSpaceAbove = 4;
    // The actions are kept in the layout and run after this Composer has gone, so they capture the
    // sheet and not this.
    Sheet* const sheet = &sheet_;
    const Rect rect{strip.x, strip.y + kSpaceAbove, strip.width, strip.height - kSpaceAbove};
    Button({"Previous", [sheet] { --sheet->page; }, sheet->page > 0}, false,
           {rect.x, rect.y, kButtonWidth, rect.height}, kSmallFont);
    Button({"Next", [sheet] { ++sheet->page; }, sheet->page + 1 < pageCount}, false,
           {rect.max().x - kButtonWidth, rect.y, kButtonWidth, rect.height}, kSmallFont);
    Line(fmt::format("Page {} of {}", sheet->page + 1, pageCount), kSmallFont, kPaleInk, rect, 0.5f);
  }

  void Box(Rect rect, Color color, int radius = 0) { layout_.shapes.push_back(SheetBox{rect, color, radius}); }

  // The alignment picks both the point in the rectangle and the part of the text that lies on it:
  // 0 for left, 0.5 for the middle, 1 for right. Empty text adds no shape.
  void Line(std::string text, SheetFont font, Color color, Rect within, float alignment = 0) {
    const Vec2 position(within.x + alignment * within.width, within.center().y);
    if (!text.empty()) layout_.shapes.push_back(SheetLine{std::move(text), font, color, position, alignment});
  }

  void Part(SheetItem item, std::function<void()> action = {}) {
    // Must be read before the action is moved away on the next line.
    item.touchable = bool(action);
    layout_.parts.push_back({std::move(item), std::move(action)});
  }

  SheetLayout& layout_;
  Sheet& sheet_;
  const SheetForm& form_;
  // Inside the padding.
  const float width_;
  float y_ = 0;
};

Vec2 ScreenSize() { return Vec2(Screen::width(), Screen::height()); }

}  // namespace

// The smaller ratio, so the whole design size fits: a window of 1920 by 1080 gives 1.5, and one of
// 1280 by 800 gives 1.
float SheetScale() { return std::min(ScreenSize().x / kDesignSize.x, ScreenSize().y / kDesignSize.y); }

// The whole window in sheet units, which is larger than the design size in one direction when the
// proportions differ.
Rect SheetView() { return Rect::Around({}, ScreenSize() / SheetScale()); }

// At 1920 by 1080 the pixel (960, 1080), the middle of the top edge, becomes (0, -360).
Vec2 SheetPointAt(Vec2 pixel) { return (pixel - ScreenSize() / 2.0f) / SheetScale() * Vec2(1, -1); }

Rect PixelsOf(Rect sheetRect) {
  // The centre is flipped and not a corner, so the size stays positive.
  return Rect::Around(sheetRect.center() * Vec2(1, -1) * SheetScale() + ScreenSize() / 2.0f,
                      sheetRect.size() * SheetScale());
}

void SheetLayout::AddSheet(Sheet& sheet, const SheetForm& form) { Composer(*this, sheet, form).Compose(); }

void SheetLayout::AddNotice(const std::string& text, float opacity) {
  constexpr float kHeight = 32;
  const std::string line = kSmallFont.FitStart(text, kLargeWidth);
  // The extra width of one height leaves 16 at each end for the rounding.
  const Rect rect = Rect::Around({0, SheetView().y + kGap + kHeight / 2}, {kSmallFont.Width(line) + kHeight, kHeight});
  shapes.push_back(SheetBox{rect, kInk.WithAlpha(0.85f * opacity), static_cast<int>(kHeight / 2)});
  shapes.push_back(SheetLine{line, kSmallFont, kPaper.WithAlpha(opacity), rect.center(), 0.5f});
  // Carries the whole text even if the line was cut, and no action, so taps go through to what
  // lies below.
  parts.push_back({{"Notice", text, "", rect}});
}

// Parts without an action are passed over, or the sheet's own part would hide every control on it.
// The pointer leads into the list of parts and is good until that changes.
const SheetPart* SheetLayout::ControlAt(Vec2 point) const {
  const auto found =
      std::ranges::find_if(parts, [&](const SheetPart& part) { return part.action && part.item.rect.Contains(point); });
  return found == parts.end() ? nullptr : &*found;
}

}  // namespace fk
