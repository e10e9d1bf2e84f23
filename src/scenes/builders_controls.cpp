/*
 * Puts together the controls that have moving parts: it creates their pictures and hands them to
 * the components that drive them. Sizes and ranges are worked out from the size the caller asks
 * for, and later parts lie in front of earlier ones. A list is the exception, because its rows are
 * made on demand after everything else; it sets depth aside for them and passes on a row template
 * that also ties the row's touchables to the list's scrolling.
 */
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "scenes/builders.h"
#include "scenes/widget_parts.h"
#include "ui/horizontal_slider_2d.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/positioners.h"
#include "ui/scrollbar_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/tab_manager.h"

namespace fk {
namespace {

constexpr float kBarRim = 0.07f;
constexpr float kTabGap = 0.12f;
constexpr float kRowGap = 0.14f;
// Rows are made after what stands in front of the list, so their depth is set aside.
constexpr float kRowDepth = 0.12f;
constexpr float kScrollbarOffset = 0.26f;

// A pill whose round ends follow its height.
Widget Capsule(SceneObject& parent, std::string name, std::string_view path, Vec2 size) {
  const Widget capsule = Picture(parent, std::move(name), path, size);
  auto& renderer = capsule.As<SpriteRenderer>();
  if (const auto drawn = renderer.sprite) {
    // A copy with its own pixels per unit, so the loaded sprite keeps its scale for other users. A
    // picture 64 pixels high shown 0.5 high gets 128 pixels per unit, which makes its ends exactly
    // as tall as the bar.
    renderer.sprite =
        std::make_shared<Sprite>(drawn->texture(), drawn->rect(), drawn->pivot(), drawn->rect().height / size.y);
    // The constructor is not given the border, and without it the round ends would stretch along
    // with the middle.
    renderer.sprite->border = drawn->border;
  }
  return capsule;
}

AnimatorController BadgeAnimations() {
  // Start keeps the mark at scale 0. Animate pops it up past full size, ends at 1 and goes on to
  // Idle, which also begins at 1, so the change does not show.
  return AnimatorController()
      .Add(AnimationClip("Start", 1).Scale("", {{0, 0}}))
      .Add(AnimationClip("Idle", 1.4f).Looping().Scale("", {{0, 1}, {0.5f, Vec3(1.12f, 1.12f, 1)}, {1, 1}}))
      .Add(AnimationClip("Animate", 0.45f).Scale("", {{0, Vec3(0, 0, 1)}, {0.55f, Vec3(1.6f, 1.6f, 1)}, {1, 1}}),
           "Idle");
}

}  // namespace

void parts::BuildScrollCatcher(SceneObject& catcher) {
  // A finger that left it would never end the drag.
  constexpr Vec3 kSize{1000, 1000, 0};
  JoinInterface(catcher);
  // One unit from the camera, in front of the ordinary contents of the interface, so that it gets
  // the touches while it exists.
  catcher.SetLocalZ(theme::kCameraZ + 1);
  catcher.Add<BoxCollider>(kSize);
  catcher.Add<TouchableSceneObject>();
}

Widget Bar(SceneObject& parent, std::string name, Vec2 size, std::string_view fill) {
  const Widget bar = Capsule(parent, std::move(name), "UI/Bars/track", size);
  // The rim is 0.07, but at most a sixth of the height, so a thin bar keeps a visible fill: at a
  // height of 0.24 the rim is 0.04 and the fill 0.16 high.
  const Widget filled = Capsule(bar, "Fill", fill, size - 2 * std::min(kBarRim, size.y / 6));
  filled.As<SpriteRenderer>().SetMaterial(MakeMaterial(Shader::Cut));
  filled->Add<SpriteCut>();
  return bar;
}

Widget Slider(SceneObject& parent, std::string name, float width) {
  const Widget widget = Group(parent, std::move(name));
  // Only the finger's travel moves the knob, so it can be taken anywhere along the track.
  widget->Add<BoxCollider>(Vec3(width + 0.6f, 0.9f, 0));
  auto& slider = widget->Add<HorizontalSlider2D>();
  slider.fill = Bar(widget, "Track", {width, 0.42f}, theme::kGoldFill);
  // One picture serves as both the knob that travels and the face that sinks when pressed.
  slider.elementSprite = slider.face = Picture(widget, "Knob", "UI/Bars/knob");
  slider.faceDownShift = {0, -0.04f, 0};
  slider.touchUpSound = theme::kClickSound;
  // The knob's middle stops 0.2 short of the track's ends: a width of 5 gives a range from -2.3 to
  // 2.3.
  slider.positionMax = width / 2 - 0.2f;
  slider.positionMin = -slider.positionMax;
  // Starts full. This comes after the fill, the knob and the range are in place.
  slider.SetSliderValue(1);
  return widget;
}

Template parts::NewBadgeParticles() {
  return {"NewDiscoveredItemParticles", [](SceneObject& object) {
            JoinInterface(object);
            object.SetLocalZ(-0.05f);
            auto& sparkles = object.Add<ParticleSystem>();
            sparkles.duration = 0.9f;
            sparkles.bursts = {{0, 12}};
            sparkles.shape = ParticleSystem::Shape::Circle;
            sparkles.radius = 0.2f;
            sparkles.startLifetime = {0.5f, 0.85f};
            sparkles.startSpeed = {1.5f, 3.2f};
            sparkles.startSize = {0.2f, 0.42f};
            sparkles.drag = 3;
            sparkles.sprites = {LoadSprite(theme::kSparkle)};
            sparkles.startColors = {kWhite, theme::kGold};
            sparkles.sizeOverLife = {0.6f, 1, 0};
          }};
}

Widget NewBadge(SceneObject& parent, std::string name) {
  // Measured before the badge is added, so that the badge is not part of the extent it is placed
  // by.
  const Bounds extent = parts::ExtentOf(parent);
  // Slightly inside the corner: an extent that ends at (1, 0.5) gives (0.86, 0.36). The lower
  // bound of 0 keeps the badge from crossing the parent's middle when the parent is tiny.
  const Vec2 corner = glm::max(Vec2(extent.max()) - 0.14f, Vec2(0));
  const Widget badge = Group(parent, std::move(name)).At(corner).Hidden();
  const Widget mark = Picture(badge, "Mark", theme::kAlertBadge);
  // The animator is on the mark and not on the badge, so its scale keys leave alone a scale set on
  // the badge, such as the 0.85 in TabBar.
  mark->Add<Animator>().SetController(BadgeAnimations());
  auto& handler = badge->Add<NewDiscoveredItemAnimatorHandler>();
  handler.animator = mark;
  handler.mainButton = badge;
  handler.flashOverlay = Picture(mark, "Flash", "UI/Badges/flash").Tint(kWhite.WithAlpha(0));
  return badge;
}

Widget TabBar(SceneObject& parent, std::string name, const std::vector<TabInfo>& tabs, Vec2 tabSize) {
  const Widget bar = Group(parent, std::move(name));
  auto& manager = bar->Add<TabManager>();
  const int count = static_cast<int>(tabs.size());
  for (int i = 0; i < count; ++i) {
    // Three tabs 2 wide stand at -2.12, 0 and 2.12.
    const Widget tab = Button(bar, tabs[i].name, theme::kTab, tabSize).At(Spread(i, count, tabSize.x + kTabGap), 0);
    if (!tabs[i].iconPath.empty()) tab.Icon(tabs[i].iconPath);
    if (!tabs[i].captionId.empty()) tab.Caption(tabs[i].captionId).OneLine();
    // Clear of the next tab, which is drawn over it, and astride the top edge, above the last letters of a long caption
    // and no higher than the crafting screen's frame reaches.
    tab->Add<TabAttributeManager>().attributeSceneObject =
        NewBadge(tab).At(tabSize.x / 2 - 0.18f, tabSize.y / 2).Scale(0.85f);
    // Kept in the order of `tabs`, so a tab's index is the same in both lists.
    manager.tabs.push_back(tab);
  }
  return bar;
}

Widget Scrollbar(SceneObject& parent, std::string name, float height) {
  static constexpr std::string_view kSprites[] = {"track_top", "track_middle", "track_bottom",
                                                  "thumb_top", "thumb_middle", "thumb_bottom"};
  const Widget widget = Group(parent, std::move(name));
  widget->Add<BoxCollider>().SetEnabled(false);
  auto& scrollbar = widget->Add<Scrollbar2D>();
  for (int i = 0; i < Scrollbar2D::kElementCount; ++i) {
    // The names above must stay in the order of Scrollbar2D::Element, as the index is cast
    // straight to it.
    scrollbar.SetSprite(static_cast<Scrollbar2D::Element>(i), LoadSprite("UI/Scrollbar/" + std::string(kSprites[i])));
  }
  scrollbar.SetHeight(height);
  // Comes after the sprites and the height are set, because it reaches only the renderers that
  // exist by now.
  for (Renderer* part : widget->GetAllInChildren<Renderer>()) part->SetSortingLayerName(parts::SortingLayerOf(widget));
  return widget;
}

Widget List(SceneObject& parent, std::string name, Vec2 size, Builder row, ListHeight height) {
  const Widget widget = Group(parent, std::move(name));
  // Wider than the rows, to leave the scrollbar uncut. For a list of 9.6 by 5.85 it runs from
  // -4.94 to 5.32, with the scrollbar centred at 5.06, and from -5.85 up to 0.
  widget->Add<ClipRect>().rect = {-size.x / 2 - kRowGap, -size.y, size.x + kRowGap + 2 * kScrollbarOffset, size.y};
  auto& list = widget->Add<ListController>();
  list.listSceneObject = Group(widget, "Rows");
  list.scrollbar = Scrollbar(widget, "Scrollbar", size.y).At(size.x / 2 + kScrollbarOffset, 0).Z(-kRowDepth);
  // Nothing to scroll until the list has rows.
  list.scrollbar->SetMaxValue(0);
  list.resizeHeightWithScreenHeight = height == ListHeight::GrowsWithScreen;
  list.listScrollCatcher = {"ListScrollCatcher", parts::BuildScrollCatcher};
  // A drag that begins on a button in a row scrolls the list too.
  list.listItemTemplate = {"Row", [owner = Ref(list), row = std::move(row)](SceneObject& object) {
                             // The row must be built first: the loop below finds only touchables
                             // that already exist, including those the row's builder added.
                             row(object);
                             for (auto* touchable : object.GetAllInChildren<TouchableSceneObject>()) {
                               owner->ScrollBy(*touchable);
                             }
                           }};
  return widget;
}

Widget Row(ListItemInfo& row, Vec2 size, std::string_view ground) {
  SceneObject& object = row.object();
  parts::JoinInterface(object);
  // The gap is part of the item's height, so the list can stack rows without knowing about it.
  row._minimumItemHeight = size.y + kRowGap;
  // Even without a ground it needs a renderer, to be filled only when it comes into view.
  SpriteRenderer& renderer = parts::AddSprite(object, ground, size);
  // With the pivot at the top centre the ground hangs down from the row's position. A row without
  // a ground gets the white sprite, made invisible by its clear colour.
  renderer.sprite = WithPivot(renderer.sprite ? *renderer.sprite : *WhiteSprite(), {0.5f, 1});
  if (ground.empty()) renderer.color = kClear;

  // Covers the gap too, so there is no dead strip between rows. A row 1.2 high gets a collider
  // 1.34 high, centred at -0.67.
  object.Add<BoxCollider>(Vec3(size.x, row._minimumItemHeight, 0), Vec3(0, -row._minimumItemHeight / 2, 0));
  // A touchable that the row already has is kept, along with its own sound.
  if (!object.Get<TouchableSceneObject>()) object.Add<TouchableSceneObject>().clickSound = theme::kClickSound;
  // The middle of the ground alone, without the gap below it.
  return Group(object, "Content").At(0, -size.y / 2);
}

Widget GrowWithScreen(Widget panel) {
  panel->Add<GrowToBottomPositioner>();
  return panel;
}

}  // namespace fk
