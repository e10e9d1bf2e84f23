/*
 * Fills and measures the small dialog panels. SetContentParams stores the texts, pictures and
 * callbacks and settles the width a panel asks for; GetContentHeight then takes the width it is
 * given, lays the content out in it and returns the height. The layout therefore happens in the
 * height call, which has to come after the parameters are set. The about page has a fixed size and
 * opens addresses, and the picture panel polls its check on each frame.
 */
#include "dialogs/message_panels.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/manager_component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "engine/url.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// A text asks for no more than this, and wraps in whatever it gets.
constexpr float kMostAskedWidth = 4;
// Added to the picture's size, so that a panel without a picture still measures 2.25 by 0.3.
constexpr Vec2 kImageMargins{2.25f, 0.3f};

// Keeps a long text from stretching the panel: it asks for 4 units at most and grows in height
// instead.
float AskedWidth(const Text2D& label) { return std::min(kMostAskedWidth, label.MeasureStringWidth()); }

// Wraps the label in the width that lies to its right, and gives its height.
float WrapToRightEdge(Text2D& label, float contentWidth) {
  // The label's x must be final by now, because the frame's width is what remains to the right of
  // it.
  Rect frame = label.frame();
  frame.width = contentWidth - label.object().localPosition().x;
  label.SetFrame(frame);
  // An empty label takes no height, though its frame is still set.
  return label.text().empty() ? 0 : label.MeasureStringHeight(frame.width);
}

}  // namespace

void DialogContentMessageActions::SetContentParams(const Parameters& contentParameters) {
  contentLeftText2D->SetText(GetParameter<std::string>(contentParameters, "contentLeftText"));
  contentRightText2D->SetText(GetParameter<std::string>(contentParameters, "contentRightText"));
  // With a left text 1.5 wide, a right text 6 wide and a minimum of 5, this asks for 0.25 + 1.5 +
  // 4 = 5.75.
  width_ = std::max(GetParameter<float>(contentParameters, "minWidth"), ContentLeftToContentRightSpacing_width +
                                                                            contentLeftText2D->MeasureStringWidth() +
                                                                            AskedWidth(*contentRightText2D));
}

float DialogContentMessageActions::GetContentHeight(float maxContentWidth) {
  const bool hasLeft = !contentLeftText2D->text().empty();
  // Moves the right text before it is wrapped, since its x decides the width left for it. An empty
  // left text gives up its gap too.
  contentRightText2D->object().SetLocalX(
      hasLeft ? contentLeftText2D->MeasureStringWidth() + ContentLeftToContentRightSpacing_width : 0);
  return WrapToRightEdge(*contentRightText2D, maxContentWidth);
}

void DialogContentMessageWithSpeechBubbleActions::SetContentParams(const Parameters& contentParameters) {
  messageText2D->SetText(GetParameter<std::string>(contentParameters, "messageText"));
  speechBubbleText2D->SetText(GetParameter<std::string>(contentParameters, "speechBubbleText"));
  onSpeechBubbleClick_ = GetParameter<Action>(contentParameters, "onSpeechBubbleClick");
  // The bubble's text has no say in the width, nor in the height below.
  width_ = std::max(GetParameter<float>(contentParameters, "minWidth"), AskedWidth(*messageText2D));
}

float DialogContentMessageWithSpeechBubbleActions::GetContentHeight(float maxContentWidth) {
  return WrapToRightEdge(*messageText2D, maxContentWidth);
}

std::string DialogContentAboutActions::UserId() {
  const UserInfo& user = *AllPersistentInfo::instance().userInfo;
  return user.HasDeviceId() ? *user.deviceId : "new player";
}

// The path brings its own slash, so the site's address must not end in one.
std::string DialogContentAboutActions::TermsAddress() { return Singleton<Settings>().makerSite + "/t-and-p"; }

float DialogContentAboutActions::GetContentHeight(float maxContentWidth) {
  CenterIn(maxContentWidth);
  return kSize.y;
}

void DialogContentAboutActions::WwwClick() { Device::OpenUrl(Singleton<Settings>().gameSite); }
void DialogContentAboutActions::PolicyClick() { Device::OpenUrl(TermsAddress()); }

void DialogContentAboutActions::EmailClick() {
  const std::string subject =
      fmt::format("Regarding {} (v: {}; u: {}; os: {}; hw: {})", kGameTitle, AllPersistentInfo::FormattedVersion(),
                  UserId(), Device::operatingSystem(), Device::model());
  // The subject holds spaces, semicolons and brackets, so it is escaped before it joins the
  // address; the "?subject=" itself must stay as it is.
  Device::OpenUrl("mailto:" + Singleton<Settings>().supportAddress + "?subject=" + EscapeURL(subject));
}

void DialogContentAutoDisappearActions::SetContentParams(const Parameters& contentParameters) {
  autoDisappearCheck_ = GetParameter<Delegate<bool()>>(contentParameters, "autoDisappearCheck");
  autoDisappearCheckAction_ = GetParameter<Delegate<void(bool)>>(contentParameters, "autoDisappearCheckAction");
  const auto image = GetParameter<std::shared_ptr<Sprite>>(contentParameters, "contentImage");
  contentImagePlace->sprite = image;
  size_ = kImageMargins + (image ? image->size() : Vec2(0));
  SceneObject& place = contentImagePlace->object();
  // Puts the picture's centre in the middle of an area that runs right and down from the origin: a
  // 6 by 4 picture gives a size of 8.25 by 4.3 and a centre at (4.125, -2.15). The depth is kept.
  place.SetLocalPosition({size_.x / 2, -size_.y / 2, place.localPosition().z});
}

float DialogContentAutoDisappearActions::GetContentHeight(float maxContentWidth) {
  CenterIn(maxContentWidth);
  return size_.y;
}

void DialogContentAutoDisappearActions::OnFirstFrame() {
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, [this](bool activated) {
    if (!activated) autoDisappearCheckAction_(true);
  });
}

void DialogContentAutoDisappearActions::OnFrame() {
  // Nothing here remembers that the action has run, so it runs again on each frame on which the
  // check still holds. Without an action the check is not asked.
  if (autoDisappearCheckAction_ && autoDisappearCheck_()) autoDisappearCheckAction_(false);
}

}  // namespace fk
