/*
 * Builds models from short text descriptions and checks the geometry, the joints, the triangle
 * budget and the error messages. Shapes are judged by enclosed volume and normals rather than by
 * vertices, so the way they are divided into triangles may change freely.
 */
#include "engine/models/model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fk {
namespace {

// Positive only when the triangles face outward.
float Volume(const Geometry& geometry) {
  float volume = 0;
  const auto corner = [&](size_t i) { return geometry.vertices[geometry.indices[i]].position; };
  for (size_t i = 0; i < geometry.indices.size(); i += 3) {
    // A triangle and the origin span a tetrahedron with a signed volume. Over a closed surface the
    // parts outside the shape cancel out, so the shape need not lie around the origin.
    volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
  }
  return volume;
}

TEST(Models, ShapesAreClosedAndFaceOutwardAlsoWhenMirrored) {
  // The sizes are half extents, so the box measures 2 by 1 by 1. The tube is a cylinder of volume
  // 0.5 pi with two half balls adding pi / 6. The plate is a square of 16 with a notch of 4, times
  // the thickness 0.1. At x = 2 they stay clear of their mirror images.
  const std::pair<const char*, float> kShapes[] = {
      {"ball red  2 0 0  1 .5 .5", 4.f / 3 * kPi * 0.25f},
      {"box red  2 0 0  1 .5 .5 round .05", 2},
      {"lathe red  2 0 0  .5 0, .5 2 sharp", kPi * 0.5f},
      {"ring red  2 0 0  1 .3", 2 * kPi * kPi * 0.09f},
      {"tube red  2 0 0 .5, 2 0 2 .5", kPi * 0.5f + kPi / 6},
      {"plate red  2 0 0  0 0, 0 4, 2 2, 4 4, 4 0 thick .1", 1.2f},
  };
  for (const auto& [line, volume] : kShapes) {
    SCOPED_TRACE(line);
    const Geometry geometry = BuildModel(std::string(line) + " pair").joints[0].geometry;
    // Both halves of the pair lie in the one joint. A mirrored half facing inward would cancel the
    // other and bring the sum near 0.
    EXPECT_NEAR(Volume(geometry), 2 * volume, 0.15f * volume);
    for (size_t i = 0; i < geometry.indices.size(); i += 3) {
      const ModelVertex &a = geometry.vertices[geometry.indices[i]], &b = geometry.vertices[geometry.indices[i + 1]],
                        &c = geometry.vertices[geometry.indices[i + 2]];
      // Compares the winding with the stored normals. A triangle without area fails too, as its
      // cross product is zero.
      ASSERT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal),
                0);
    }
  }
}

TEST(Models, PairsJointsAndSetsEyesOnTheSurfaceBeneathThem) {
  const Model model = BuildModel(
      "ball red  0 1 0  .5\n"
      "joint stalk 1 1 0 pair\n"
      "  ball red  1 2 3  .5\n"
      "  eye 1 2 .2\n"
      "size 2");
  // The root, the stalk with its eye, and the mirrored stalk with its own eye.
  ASSERT_EQ(model.joints.size(), 5u);
  EXPECT_EQ(model.joints[3].name, "stalkL");
  const ModelJoint& leftEye = model.joints[4];
  EXPECT_EQ(leftEye.name, "eye");
  EXPECT_EQ(leftEye.parent, 3);
  // The ball's surface at x = 1, y = 2 lies at z = 3 + 0.5. Doubled by the size and mirrored, that
  // is (-2, 4, 7).
  EXPECT_LT(glm::distance(leftEye.position, Vec3(-2, 4, 7)), 0.05f);
  EXPECT_GT((leftEye.rotation * kForward).z, 0.99f);
}

TEST(Models, GrowCoarserToStayWithinTheTriangleBudget) {
  // The lower bound keeps the builder from coarsening far more than the budget demands.
  EXPECT_THAT(BuildModel("ball red  0 0 0  1 row 12 2 0 0").TriangleCount(),
              testing::AllOf(testing::Le(kMaxModelTriangles), testing::Gt(kMaxModelTriangles * 2 / 3)));
}

TEST(Models, NameTheLineOfAMistake) {
  const std::pair<const char*, const char*> kMistakes[] = {
      {"# A comment.\nball red 0 0", "line 2 (ball): too few numbers"},
      {"ball #12345g 0 0 0 1", "line 1"},
      {"ball red 0 0 0 1 trun 0 9 0", "\"trun\" means nothing"},
      {"cone red 0 0 0 1", "no such kind"},
      {"tube red 0 0 0 1, 0 1 0", "points of 4 numbers"},
      {"ball red 0 0 0 1\neye 5 5 .2", "line 2 (eye): there is no shape"},
      {"ball red 0 0 0 1 row 99 1 0 0", "does not fit"},
      {"", "no shapes"},
  };
  for (const auto& [text, message] : kMistakes) {
    EXPECT_THAT([&] { BuildModel(text); }, testing::ThrowsMessage<ModelError>(testing::HasSubstr(message))) << text;
  }
}

}  // namespace
}  // namespace fk
