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
constexpr float kArrowSpacing = 1.4f;
// Beyond these the sides have buttons in their corners.
constexpr float kArrowLowestOnSides = -2.1f;
constexpr float kArrowHighestOnSides = 2.3f;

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

// Keeps arrows on one edge from covering one another, and those on the sides clear of the buttons in the corners.
void SpreadArrows(std::vector<Vec2>& spots, Vec2 halfSize) {
  constexpr float kEpsilon = 1e-3f;
  for (const bool onSide : {true, false}) {
    for (const float sign : {-1.0f, 1.0f}) {
      std::vector<size_t> onEdge;
      for (size_t i = 0; i < spots.size(); ++i) {
        const bool isOnSide = std::abs(spots[i].x) >= halfSize.x - kEpsilon;
        const float across = onSide ? spots[i].x : spots[i].y;
        if (isOnSide == onSide && across * sign > 0) onEdge.push_back(i);
      }
      const int along = onSide ? 1 : 0;
      std::ranges::sort(onEdge, {}, [&](size_t i) { return spots[i][along]; });
      std::vector<float> points(onEdge.size());
      for (size_t k = 0; k < onEdge.size(); ++k) points[k] = spots[onEdge[k]][along];
      const float reach = halfSize.x - kArrowSpacing;
      SpreadAlongLine(points, onSide ? kArrowLowestOnSides : -reach, onSide ? kArrowHighestOnSides : reach,
                      kArrowSpacing);
      for (size_t k = 0; k < onEdge.size(); ++k) spots[onEdge[k]][along] = points[k];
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

  SpreadArrows(spots, halfSize);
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
