#include "exploration/ar_gyro_character_positioner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/application.h"
#include "engine/render/camera.h"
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
// Interface units between an arrow and the edge of the screen, and between the middles of two arrows.
constexpr float kArrowMargin = 2;
constexpr float kArrowSpacing = 1.6f;

// Objects grow with the distance, so that they shrink far less than real things would.
float ScaleAt(float metres) { return 0.13f * metres - 0.5f * std::cos(0.05f * metres) + 1.5f; }

std::string DistanceText(float metres) { return std::to_string(RoundToInt(metres)) + " m"; }

Vec2 ScreenSize() { return Vec2(Screen::width(), Screen::height()); }

// Where a direction from the middle of a rectangle leaves it. No direction at all leaves through the top.
Vec2 PointOnEdge(Vec2 direction, Vec2 halfSize) {
  if (direction.x == 0) return {0, direction.y < 0 ? -halfSize.y : halfSize.y};
  const Vec2 reach = glm::abs(direction) / halfSize;
  return direction / std::max(reach.x, reach.y);
}

// The way round a rectangle, anticlockwise from its bottom left corner, and back to a point on its edge.
float AroundEdge(Vec2 point, Vec2 halfSize) {
  const Vec2 size = halfSize * 2.0f;
  const Vec2 from = point + halfSize;
  // The nearest edge, since a point on one may miss it by a rounding error.
  const float bottom = std::abs(from.y), right = std::abs(size.x - from.x), top = std::abs(size.y - from.y);
  const float nearest = std::min({bottom, right, top, std::abs(from.x)});
  if (nearest == bottom) return std::clamp(from.x, 0.0f, size.x);
  if (nearest == right) return size.x + std::clamp(from.y, 0.0f, size.y);
  if (nearest == top) return 2 * size.x + size.y - std::clamp(from.x, 0.0f, size.x);
  return 2 * (size.x + size.y) - std::clamp(from.y, 0.0f, size.y);
}

Vec2 OnEdgeAt(float way, Vec2 halfSize) {
  const Vec2 size = halfSize * 2.0f;
  const float perimeter = 2 * (size.x + size.y);
  way = std::fmod(std::fmod(way, perimeter) + perimeter, perimeter);
  Vec2 from;
  if (way < size.x) {
    from = {way, 0};
  } else if (way < size.x + size.y) {
    from = {size.x, way - size.x};
  } else if (way < 2 * size.x + size.y) {
    from = {2 * size.x + size.y - way, size.y};
  } else {
    from = {0, perimeter - way};
  }
  return from - halfSize;
}

// Moves points on the edge of a rectangle apart along it, so that arrows towards objects in one direction do not
// cover one another. Points that stand too close form a group, spread evenly round the middle of where they were.
void SpreadAlongEdge(std::vector<Vec2>& points, Vec2 halfSize, float spacing) {
  struct Group {
    float left() const { return sum / static_cast<float>(count) - static_cast<float>(count - 1) * spacing / 2; }
    float right() const { return left() + static_cast<float>(count - 1) * spacing; }
    float sum;
    size_t count;
    float spacing;
  };
  std::vector<std::pair<float, size_t>> ways;
  for (size_t i = 0; i < points.size(); ++i) ways.emplace_back(AroundEdge(points[i], halfSize), i);
  std::ranges::sort(ways);
  std::vector<Group> groups;
  for (const auto& [way, index] : ways) {
    groups.push_back({way, 1, spacing});
    while (groups.size() > 1 && groups.back().left() - groups[groups.size() - 2].right() < spacing) {
      groups[groups.size() - 2].sum += groups.back().sum;
      groups[groups.size() - 2].count += groups.back().count;
      groups.pop_back();
    }
  }
  size_t next = 0;
  for (const Group& group : groups) {
    for (size_t k = 0; k < group.count; ++k, ++next) {
      points[ways[next].second] = OnEdgeAt(group.left() + static_cast<float>(k) * spacing, halfSize);
    }
  }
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
  for (const Ref<Holder>& holder : ARObjects) {
    if (!holder->object().activeSelf()) continue;
    const Vec3 centre = holder->stuff3D->position() + kUp * Holder::kCentreHeight * holder->stuff3D->localScale().y;
    const Vec3 point = ARGyroCamera->WorldToScreenPoint(centre);
    const bool isOnScreen = point.z >= ARGyroCamera->nearClipPlane && point.x > 0 && point.x < screen.x &&
                            point.y > 0 && point.y < screen.y;
    holder->directionArrow->SetActive(!isOnScreen);
    holder->directionArrowDistanceTextObject->SetActive(!isOnScreen);
    if (isOnScreen) {
      ShowTarget(*holder, interface, point);
    } else {
      pointedAt.push_back(holder.get());
      spots.push_back(PointOnEdge(ShowArrow(*holder, centre), halfSize));
    }
  }

  SpreadAlongEdge(spots, halfSize, kArrowSpacing);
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
