#include "exploration/ar_gyro_character_positioner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "exploration/ar_gyro_camera_controller.h"
#include "exploration/scanner_screen_actions.h"
#include "ui/input_manager.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using Holder = ARGyroObjectHolderController;
using Status = GPSWrapper::UnifiedLocationServiceStatus;

// In metres.
constexpr float kVisibleRange = ScannerScreenActions::scannerShortRadiusInKilometers * 1000;
constexpr float kActionRange = ScannerScreenActions::cameraPossibleFightDistanceInKilometers * 1000;
constexpr float kDistanceWithoutCamera = 40;
constexpr float kNearestTarget = 20;

// The height in an object that stays level with the eye however much the object grows.
constexpr float kEyeLevelWithCamera = 1.321976f;
constexpr float kEyeLevelWithoutCamera = 1.4f;
// Interface units between an arrow and the edge of the screen, and between the middles of two arrows; and how far an
// arrow's point reaches from its middle.
constexpr float kArrowMargin = 2;
constexpr float kArrowSpacing = 1.4f;
constexpr float kArrowReach = 0.95f;
// Beyond these the sides have buttons in their corners.
constexpr float kArrowLowestOnSides = -2.1f;
constexpr float kArrowHighestOnSides = 2.3f;

// Objects grow with the distance, so that they shrink far less than real things would.
float ScaleAt(float metres) { return 0.13f * metres - 0.5f * std::cos(0.05f * metres) + 1.5f; }

std::string DistanceText(float metres) { return std::to_string(RoundToInt(metres)) + " m"; }

Vec2 ScreenSize() { return Vec2(Screen::width(), Screen::height()); }

// The box about what an object and its parts draw, in the plane of the screen, moved by an offset.
Bounds CoveredBy(SceneObject& object, Vec2 origin) {
  Bounds covered{Vec3(Vec2(object.position()) - origin, 0), Vec3(0)};
  for (const Renderer* part : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
    const Bounds drawn = part->bounds();
    covered.Encapsulate({Vec3(Vec2(drawn.center) - origin, 0), Vec3(Vec2(drawn.size), 0)});
  }
  return covered;
}

// Where a direction from the middle of a rectangle leaves it. No direction at all leaves through the top.
Vec2 PointOnEdge(Vec2 direction, Vec2 halfSize) {
  if (direction.x == 0) return {0, direction.y < 0 ? -halfSize.y : halfSize.y};
  const Vec2 reach = glm::abs(direction) / halfSize;
  return direction / std::max(reach.x, reach.y);
}

// Moves points along a line apart, each group that stands too close spread evenly round the middle of where it was,
// and keeps them between the two ends. The points come sorted.
void SpreadAlongLine(std::vector<float>& points, float low, float high, float spacing) {
  if (points.empty()) return;
  spacing = std::min(spacing, (high - low) / static_cast<float>(std::max<size_t>(points.size() - 1, 1)));
  struct Group {
    float sum;
    size_t count;
  };
  const auto firstOf = [&](const Group& group) {
    return group.sum / static_cast<float>(group.count) - static_cast<float>(group.count - 1) * spacing / 2;
  };
  std::vector<Group> groups;
  for (const float point : points) {
    groups.push_back({point, 1});
    while (groups.size() > 1) {
      const Group& before = groups[groups.size() - 2];
      const float end = firstOf(before) + static_cast<float>(before.count - 1) * spacing;
      if (firstOf(groups.back()) - end >= spacing) break;
      groups[groups.size() - 2] = {before.sum + groups.back().sum, before.count + groups.back().count};
      groups.pop_back();
    }
  }
  size_t next = 0;
  for (const Group& group : groups) {
    for (size_t k = 0; k < group.count; ++k) points[next++] = firstOf(group) + static_cast<float>(k) * spacing;
  }
  points.front() = std::max(points.front(), low);
  for (size_t i = 1; i < points.size(); ++i) points[i] = std::max(points[i], points[i - 1] + spacing);
  points.back() = std::min(points.back(), high);
  for (size_t i = points.size() - 1; i-- > 0;) points[i] = std::min(points[i], points[i + 1] - spacing);
}

// A stretch of a line, from one end to the other.
struct Stretch {
  float from;
  float to;
};

// What is left of the open stretches of a line where the blocked ones are taken out, in order.
// What is left between two blocks, or a block and an end, that touch is no room.
std::vector<Stretch> FreeStretches(const std::vector<Stretch>& open, std::vector<Stretch> blocked) {
  constexpr float kEpsilon = 1e-3f;
  std::ranges::sort(blocked, {}, &Stretch::from);
  std::vector<Stretch> free;
  for (const Stretch& stretch : open) {
    float start = stretch.from;
    for (const Stretch& block : blocked) {
      if (block.to < start || block.from > stretch.to) continue;
      if (block.from > start + kEpsilon) free.push_back({start, block.from});
      start = std::max(start, block.to);
    }
    if (start + kEpsilon < stretch.to || (start == stretch.from && start <= stretch.to)) {
      free.push_back({start, stretch.to});
    }
  }
  return free;
}

// Moves points on a line apart and off its blocked stretches, and keeps them on its open ones: each goes to the free
// stretch nearest to it, or on to the next while that is full, and those in one stretch are spread within it. With
// nothing free they stay within the open stretches. The points come sorted.
void SpreadAroundBlocks(std::vector<float>& points, const std::vector<Stretch>& open, float spacing,
                        const std::vector<Stretch>& blocked) {
  std::vector<Stretch> free = FreeStretches(open, blocked);
  if (free.empty()) free = open;
  if (free.empty() || points.empty()) return;
  const auto holds = [&](size_t k) { return static_cast<size_t>((free[k].to - free[k].from) / spacing) + 1; };
  // In order, each to the nearest stretch that still has room, or the first after it, round from the last to the
  // first as the frame goes round; when all are full, to the nearest.
  std::vector<size_t> stretchOf(points.size());
  std::vector<size_t> taken(free.size(), 0);
  size_t first = 0;
  bool wrapped = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto gap = [&](const Stretch& stretch) {
      return std::max({stretch.from - points[i], points[i] - stretch.to, 0.0f});
    };
    const auto nearest = static_cast<size_t>(std::ranges::min_element(free, {}, gap) - free.begin());
    size_t k = wrapped ? first : std::max(first, nearest);
    for (size_t tried = 0; taken[k] >= holds(k) && tried < free.size(); ++tried) {
      if (++k == free.size()) k = 0, wrapped = true;
    }
    if (taken[k] >= holds(k)) k = nearest;
    stretchOf[i] = first = k;
    ++taken[k];
  }
  for (size_t k = 0; k < free.size(); ++k) {
    std::vector<float> inStretch;
    for (size_t i = 0; i < points.size(); ++i) {
      if (stretchOf[i] == k) inStretch.push_back(std::clamp(points[i], free[k].from, free[k].to));
    }
    std::ranges::sort(inStretch);
    SpreadAlongLine(inStretch, free[k].from, free[k].to, spacing);
    for (size_t i = 0, next = 0; i < points.size(); ++i) {
      if (stretchOf[i] == k) points[i] = inStretch[next++];
    }
  }
}

// The frame that the arrows stand on, unrolled into a line: from its bottom left corner to the right, up the right
// side, along the top to the left and down the left side. Its ends meet at a corner, where no arrow stands.
class Frame {
 public:
  explicit Frame(Vec2 halfSize) : half_(halfSize) {}

  float length() const { return 4 * (half_.x + half_.y); }
  float Along(Vec2 spot) const {
    constexpr float kEpsilon = 1e-3f;
    const float w = half_.x, h = half_.y;
    if (spot.x >= w - kEpsilon) return 2 * w + h + spot.y;
    if (spot.x <= -w + kEpsilon) return 4 * w + 3 * h - spot.y;
    if (spot.y > 0) return 3 * w + 2 * h - spot.x;
    return w + spot.x;
  }
  Vec2 At(float along) const {
    const float w = half_.x, h = half_.y;
    if (along < 2 * w) return {along - w, -h};
    if (along < 2 * w + 2 * h) return {w, along - 2 * w - h};
    if (along < 4 * w + 2 * h) return {3 * w + 2 * h - along, h};
    return {-w, 4 * w + 3 * h - along};
  }
  // Where arrows may stand: the top and foot short of the corners, the sides between the buttons in the corners.
  std::vector<Stretch> Open(float reach, float lowestOnSides, float highestOnSides) const {
    const float w = half_.x, h = half_.y;
    return {{w - reach, w + reach},
            {2 * w + h + lowestOnSides, 2 * w + h + highestOnSides},
            {3 * w + 2 * h - reach, 3 * w + 2 * h + reach},
            {4 * w + 3 * h - highestOnSides, 4 * w + 3 * h - lowestOnSides}};
  }
  // The stretches of the frame that a box, grown by a margin, reaches over: on each edge that it crosses, as far as
  // it lies beside that edge.
  std::vector<Stretch> Covered(const Bounds& box, float margin) const {
    const Vec2 low = Vec2(box.min()) - margin;
    const Vec2 high = Vec2(box.max()) + margin;
    const float w = half_.x, h = half_.y;
    std::vector<Stretch> covered;
    const bool besideSides = high.y > -h && low.y < h;
    const bool besideEnds = high.x > -w && low.x < w;
    const float fromY = std::max(low.y, -h), toY = std::min(high.y, h);
    const float fromX = std::max(low.x, -w), toX = std::min(high.x, w);
    if (besideEnds && low.y < -h && high.y > -h) covered.push_back({w + fromX, w + toX});
    if (besideSides && low.x < w && high.x > w) covered.push_back({2 * w + h + fromY, 2 * w + h + toY});
    if (besideEnds && low.y < h && high.y > h) covered.push_back({3 * w + 2 * h - toX, 3 * w + 2 * h - fromX});
    if (besideSides && low.x < -w && high.x > -w) covered.push_back({4 * w + 3 * h - toY, 4 * w + 3 * h - fromY});
    return covered;
  }

 private:
  Vec2 half_;
};

// Keeps the arrows from covering one another and what stands on the screen (boxes about the middle of the frame), and
// those on the sides clear of the buttons in the corners; an arrow that finds no room on its own edge goes round the
// corner.
void SpreadArrows(std::vector<Vec2>& spots, Vec2 halfSize, const std::vector<Bounds>& kept) {
  const Frame frame(halfSize);
  std::vector<Stretch> blocked;
  for (const Bounds& box : kept) {
    for (const Stretch& stretch : frame.Covered(box, kArrowReach)) blocked.push_back(stretch);
  }
  std::vector<size_t> order(spots.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, {}, [&](size_t i) { return frame.Along(spots[i]); });
  std::vector<float> points(order.size());
  for (size_t k = 0; k < order.size(); ++k) points[k] = frame.Along(spots[order[k]]);
  SpreadAroundBlocks(points, frame.Open(halfSize.x - kArrowSpacing, kArrowLowestOnSides, kArrowHighestOnSides),
                     kArrowSpacing, blocked);
  for (size_t k = 0; k < order.size(); ++k) spots[order[k]] = frame.At(points[k]);
}

// The box on the interface's plane about what an object of the world and its parts draw, as a camera sees it; none
// for what reaches behind the camera.
std::optional<Bounds> SeenOnScreen(SceneObject& object, const Camera& world, const Camera& interface) {
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high(std::numeric_limits<float>::lowest());
  for (const Renderer* part : object.GetAllInChildren<Renderer>(Inactive::Skip)) {
    const Bounds drawn = part->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
      const Vec3 point = world.WorldToViewportPoint(drawn.center + drawn.extents() * sign);
      if (point.z < world.nearClipPlane) return std::nullopt;
      low = glm::min(low, Vec2(point));
      high = glm::max(high, Vec2(point));
    }
  }
  if (low.x > high.x) return std::nullopt;
  return Bounds::MinMax(Vec3(Vec2(interface.ViewportToWorldPoint(Vec3(low, 0))), 0),
                        Vec3(Vec2(interface.ViewportToWorldPoint(Vec3(high, 0))), 0));
}

Bounds Moved(Bounds box, Vec2 by) {
  box.center += Vec3(by, 0);
  return box;
}

}  // namespace

void ARGyroCharacterPositioner::OnShow() {
  freezePosition = false;
  GPSWrapper::AddOnGPSStatusChanged({this, &ARGyroCharacterPositioner::GPSStatusChanged});
  GPSWrapper::AddOnGPSCoordinateChanged({this, &ARGyroCharacterPositioner::GPSCoordinateChanged});
  GPSWrapper::StartGPS();
}

void ARGyroCharacterPositioner::OnHide() {
  GPSWrapper::RemoveOnGPSStatusChanged({this, &ARGyroCharacterPositioner::GPSStatusChanged});
  GPSWrapper::RemoveOnGPSCoordinateChanged({this, &ARGyroCharacterPositioner::GPSCoordinateChanged});
  GPSWrapper::StopGPS();
}

bool ARGyroCharacterPositioner::Accepts(double longitude, double latitude) const {
  if (!GPSWrapper::IsFix(latitude)) return false;
  return currLocationStatus_ == Status::Running ||
         (currLocationStatus_ == Status::Initializing && (longitude != 0 || latitude != 0));
}

void ARGyroCharacterPositioner::GPSCoordinateChanged(double longitude, double latitude, float accuracy) {
  if (!Accepts(longitude, latitude)) {
    for (const Ref<Holder>& holder : ARObjects) holder->object().SetActive(false);
    return;
  }
  currLongitude = longitude;
  currLatitude = latitude;
  currAccuracy = accuracy;
  PlaceObjects();
}

void ARGyroCharacterPositioner::ForceCoordinatedChanged() {
  if (Accepts(currLongitude, currLatitude)) PlaceObjects();
}

float ARGyroCharacterPositioner::MetresTo(const Holder& holder) const {
  const Vec2 place = holder.globalPosition;
  return static_cast<float>(GPSWrapper::WorldDistance(currLongitude, currLatitude, place.x, place.y) * 1000);
}

void ARGyroCharacterPositioner::PlaceObjects() {
  const bool cameraOn = ARGyroCameraController::IsCameraOn();
  Ref<SceneObject> nearest;
  float nearestMetres = std::numeric_limits<float>::max();
  for (const Ref<Holder>& holder : ARObjects) {
    const float metres = MetresTo(*holder);
    const float shownMetres = cameraOn ? metres : kDistanceWithoutCamera;
    const bool isVisible = shownMetres <= kVisibleRange;
    holder->object().SetActive(isVisible);
    if (isVisible) Stand(*holder, shownMetres, cameraOn);
    if (isVisible && metres < nearestMetres) {
      nearest = holder->stuff3D;
      nearestMetres = metres;
    }
    OfferAction(*holder, metres, cameraOn);
  }
  if (auto* const controller = ARGyroCameraController::instance()) controller->GPSCoordinateChanged(nearest);
  ShowNoMonstersHint(!nearest);
}

void ARGyroCharacterPositioner::Stand(const Holder& holder, float metres, bool cameraOn) const {
  const Vec2 place = holder.globalPosition;
  const auto bearing = static_cast<float>(GPSWrapper::AzimuthTowards(currLongitude, currLatitude, place.x, place.y));
  const float scale = ScaleAt(metres);
  const float drop = (scale - 1) * (cameraOn ? kEyeLevelWithCamera : kEyeLevelWithoutCamera);
  SceneObject& body = *holder.stuff3D;
  body.SetEulerAngles({0, bearing + 180, 0});
  body.SetLocalScale(scale);
  body.SetPosition(-body.forward() * metres - kUp * drop);
}

void ARGyroCharacterPositioner::OfferAction(const Holder& holder, float metres, bool cameraOn) const {
  const bool isInReach = metres <= kActionRange;
  holder.goCloserInfo->SetActive(!isInReach);
  holder.actionButtonHolder->SetActive(isInReach && cameraOn);
  holder.actionButtonHolderNoAR->SetActive(isInReach && !cameraOn);
  if (!isInReach) return;
  (cameraOn ? holder.actionButtonHolder : holder.actionButtonHolderNoAR)->LookAt(ARGyroCamera->object().position());
}

void ARGyroCharacterPositioner::ShowNoMonstersHint(bool shown) {
  if (shown && !noMonstersInRangeObject->activeSelf() && !ARGyroCameraController::IsOrientationAvailable()) {
    noMonstersInRangeText->SetTranslationStringId("CAMERA_WARNING_NOMONSTER");
  }
  noMonstersInRangeObject->SetActive(shown);
}

void ARGyroCharacterPositioner::OnLateFrame() {
  if (freezePosition) return;
  const Camera& interface = *InputManager::instance().cameraForInputDepth();
  const Vec2 screen = ScreenSize();
  const Vec2 low(interface.ScreenToWorldPoint(Vec2(0)));
  const Vec2 high(interface.ScreenToWorldPoint(screen));
  const Vec2 middle = (low + high) / 2.0f;
  const Vec2 halfSize = glm::abs(high - low) / 2.0f - kArrowMargin;

  std::vector<const Holder*> pointedAt;
  std::vector<Vec2> spots;
  // What the objects in view cover, with their signs, targets and distances, about the middle of the screen.
  std::vector<Bounds> targets;
  for (const Ref<Holder>& holder : ARObjects) {
    if (!holder->object().activeSelf()) continue;
    const Vec3 centre = holder->stuff3D->position() + kUp * Holder::kCentreHeight * holder->stuff3D->localScale().y;
    const Vec3 point = ARGyroCamera->WorldToScreenPoint(centre);
    const bool isOnScreen = point.z >= ARGyroCamera->nearClipPlane && point.x > 0 && point.x < screen.x &&
                            point.y > 0 && point.y < screen.y;
    holder->directionArrow->SetActive(!isOnScreen);
    holder->directionArrowDistanceTextObject->SetActive(!isOnScreen);
    // Also an object whose middle is off the screen may show in part, and its sign.
    for (SceneObject* shown : {holder->objectVisualHolder.get(), holder->goCloserInfo.get(),
                               holder->actionButtonHolder.get(), holder->actionButtonHolderNoAR.get()}) {
      if (!shown || !shown->activeInHierarchy()) continue;
      if (const auto seen = SeenOnScreen(*shown, *ARGyroCamera, interface)) targets.push_back(Moved(*seen, -middle));
    }
    if (isOnScreen) {
      ShowTarget(*holder, interface, point);
      if (holder->recognitionTarget->activeSelf()) targets.push_back(CoveredBy(*holder->recognitionTarget, middle));
    } else {
      pointedAt.push_back(holder.get());
      spots.push_back(PointOnEdge(ShowArrow(*holder, centre), halfSize));
    }
  }

  SpreadArrows(spots, halfSize, targets);
  for (size_t i = 0; i < spots.size(); ++i) {
    SceneObject& arrow = *pointedAt[i]->directionArrow;
    arrow.SetPosition({middle + spots[i], arrow.position().z});
    pointedAt[i]->directionArrowDistanceTextObject->SetPosition(arrow.position());
  }
}

void ARGyroCharacterPositioner::ShowTarget(const Holder& holder, const Camera& interface, Vec3 screenPoint) const {
  const float metres = MetresTo(holder);
  SceneObject& target = *holder.recognitionTarget;
  target.SetPosition({Vec2(interface.ScreenToWorldPoint(screenPoint)), target.position().z});
  target.SetRotation({});
  target.SetActive(metres >= kNearestTarget);
  if (!target.activeSelf()) return;
  const float scale = ((kVisibleRange / metres - 1) * 0.2f + 3) * 0.5f;
  target.SetLocalScale({scale, scale, target.localScale().z});
  holder.recognitionTargetDistanceText->SetText(DistanceText(metres));
}

Vec2 ARGyroCharacterPositioner::ShowArrow(const Holder& holder, Vec3 worldPoint) const {
  // Brought in front of the camera, so that what lies behind it is not mirrored.
  constexpr float kAhead = 10;
  const SceneObject& eye = ARGyroCamera->object();
  const Vec3 aside = ProjectVectorOnPlane(eye.forward(), worldPoint - eye.position());
  const Vec2 direction =
      Vec2(ARGyroCamera->WorldToScreenPoint(eye.position() + aside + eye.forward() * kAhead)) - ScreenSize() / 2.0f;

  holder.directionArrow->SetLocalEulerAngles({0, 0, glm::degrees(std::atan2(direction.y, direction.x))});
  holder.directionArrowDistanceText->SetText(DistanceText(MetresTo(holder)));
  holder.recognitionTarget->SetActive(false);
  return direction;
}

}  // namespace fk
