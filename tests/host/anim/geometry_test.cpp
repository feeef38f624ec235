#include <hostsdk/geometry.h>

#include <cmath>
#include <numbers>

#include "anim_testing.h"

namespace {

constexpr float quarterTurn = std::numbers::pi_v<float> / 2.0f;

TEST(MatrixConventions, PointsAreRowsAndProductsApplyTheLeftMatrixFirst) {
  Matrix3 moveX = TransMatrix({1.0f, 0.0f, 0.0f});
  Matrix3 turnZ = RotateZMatrix(quarterTurn);
  // Moving first, then turning, carries the moved origin onto the y axis.
  EXPECT_TRUE(pointsNear({0.0f, 1.0f, 0.0f}, Point3() * (moveX * turnZ)));
  // Turning first leaves the origin where it is; the move comes after.
  EXPECT_TRUE(pointsNear({1.0f, 0.0f, 0.0f}, Point3() * (turnZ * moveX)));
  EXPECT_TRUE(pointsNear({0.0f, 1.0f, 0.0f}, Point3(1.0f, 0.0f, 0.0f) * turnZ));
}

TEST(MatrixConventions, RotationsTurnByTheRightHandRule) {
  struct Case {
    Matrix3 rotation;
    Point3 from;
    Point3 to;
  } cases[] = {
      {RotateXMatrix(quarterTurn), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
      {RotateYMatrix(quarterTurn), {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
      {RotateZMatrix(quarterTurn), {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) EXPECT_TRUE(pointsNear(c.to, c.from * c.rotation));
}

TEST(MatrixConventions, MemberStepsAppendAndPreStepsPrepend) {
  Matrix3 base = RotateXMatrix(0.3f) * TransMatrix({1.0f, 2.0f, 3.0f});
  Point3 offset(4.0f, -5.0f, 6.0f);
  Point3 factors(2.0f, 3.0f, 4.0f);
  struct Case {
    void (*step)(Matrix3&);
    Matrix3 expected;
  } cases[] = {
      {[](Matrix3& m) {
         m.Translate({4.0f, -5.0f, 6.0f});
       },
       base * TransMatrix(offset)},
      {[](Matrix3& m) {
         m.PreTranslate({4.0f, -5.0f, 6.0f});
       },
       TransMatrix(offset) * base},
      {[](Matrix3& m) { m.RotateY(0.7f); }, base * RotateYMatrix(0.7f)},
      {[](Matrix3& m) { m.PreRotateY(0.7f); }, RotateYMatrix(0.7f) * base},
      {[](Matrix3& m) { m.RotateZ(-1.1f); }, base * RotateZMatrix(-1.1f)},
      {[](Matrix3& m) { m.PreRotateX(2.0f); }, RotateXMatrix(2.0f) * base},
      {[](Matrix3& m) {
         m.Scale({2.0f, 3.0f, 4.0f});
       },
       base * ScaleMatrix(factors)},
  };
  for (const Case& c : cases) {
    Matrix3 m = base;
    c.step(m);
    EXPECT_TRUE(matricesNear(c.expected, m));
  }
}

TEST(MatrixConventions, IdentityZeroAndComparison) {
  EXPECT_TRUE(Matrix3().IsIdentity());
  EXPECT_TRUE(Matrix3(1) == Matrix3::Identity);
  EXPECT_FALSE(Matrix3(0).IsIdentity());
  EXPECT_TRUE(pointsNear(Point3(), Point3(7.0f, 8.0f, 9.0f) * Matrix3(0)));

  Matrix3 nearlyIdentity = RotateZMatrix(1e-8f);
  EXPECT_TRUE(nearlyIdentity.IsIdentity());
  Matrix3 moved = TransMatrix({0.0f, 0.001f, 0.0f});
  EXPECT_FALSE(moved.IsIdentity());
  EXPECT_TRUE(moved.Equals(Matrix3(1), 0.01f));
  EXPECT_FALSE(moved == Matrix3(1));
}

TEST(MatrixInverse, UndoesTheMatrixOnBothSides) {
  Matrix3 cases[] = {
      TransMatrix({3.0f, -4.0f, 5.0f}), RotateXMatrix(0.4f) * RotateZMatrix(-1.3f) * TransMatrix({1.0f, 2.0f, 3.0f}),
      ScaleMatrix({2.0f, 0.5f, -3.0f}) * RotateYMatrix(2.2f) * TransMatrix({-7.0f, 0.0f, 1.0f}),
      Matrix3({1.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.25f}, {0.3f, 0.0f, 1.0f}, {9.0f, 8.0f, 7.0f}),  // sheared
  };
  for (const Matrix3& m : cases) {
    EXPECT_TRUE(matricesNear(Matrix3(1), m * Inverse(m)));
    EXPECT_TRUE(matricesNear(Matrix3(1), Inverse(m) * m));
  }
}

TEST(MatrixInverse, OfASingularMatrixIsTheZeroMatrixNotInfinities) {
  Matrix3 flattened = ScaleMatrix({1.0f, 0.0f, 1.0f}) * TransMatrix({1.0f, 2.0f, 3.0f});
  EXPECT_TRUE(Inverse(flattened) == Matrix3(0));
}

TEST(Quaternions, MatchTheMatrixRotationsAndCompose) {
  Point3 axis = Normalize(Point3(1.0f, 2.0f, -0.5f));
  Matrix3 fromAxis;
  Quat(AngAxis({0.0f, 0.0f, 1.0f}, quarterTurn)).MakeMatrix(fromAxis);
  EXPECT_TRUE(matricesNear(RotateZMatrix(quarterTurn), fromAxis));

  Quat first(AngAxis(axis, 0.8f));
  Quat second(AngAxis({0.0f, 1.0f, 0.0f}, -1.9f));
  Matrix3 firstMatrix;
  Matrix3 secondMatrix;
  Matrix3 composed;
  first.MakeMatrix(firstMatrix);
  second.MakeMatrix(secondMatrix);
  (first * second).MakeMatrix(composed);
  EXPECT_TRUE(matricesNear(firstMatrix * secondMatrix, composed));

  // A matrix's rotation read back gives the same matrix, also with scale and translation around it.
  Matrix3 readBack;
  Quat(ScaleMatrix({2.0f, 2.0f, 2.0f}) * firstMatrix * TransMatrix({5.0f, 5.0f, 5.0f})).MakeMatrix(readBack);
  EXPECT_TRUE(matricesNear(firstMatrix, readBack));
}

TEST(Quaternions, AngleAxisRoundTripAndSlerp) {
  Point3 axis = Normalize(Point3(-1.0f, 0.5f, 2.0f));
  AngAxis back(Quat(AngAxis(axis, 2.5f)));
  EXPECT_NEAR(2.5f, back.angle, 1e-5f);
  EXPECT_TRUE(pointsNear(axis, back.axis));

  // An angle over half a turn comes back as the shorter turn about the opposite axis.
  AngAxis wrapped(Quat(AngAxis(axis, 4.0f)));
  EXPECT_NEAR(2.0f * std::numbers::pi_v<float> - 4.0f, wrapped.angle, 1e-5f);
  EXPECT_TRUE(pointsNear(-axis, wrapped.axis));

  EXPECT_EQ(0.0f, AngAxis(Quat()).angle);

  Quat start(AngAxis({0.0f, 0.0f, 1.0f}, 0.2f));
  Quat end(AngAxis({0.0f, 0.0f, 1.0f}, 1.4f));
  Matrix3 halfway;
  Slerp(start, end, 0.5f).MakeMatrix(halfway);
  EXPECT_TRUE(matricesNear(RotateZMatrix(0.8f), halfway));
  // q and -q are the same rotation: the blend takes the short way and stays between the two.
  Quat negatedEnd(-end.x, -end.y, -end.z, -end.w);
  Slerp(start, negatedEnd, 0.5f).MakeMatrix(halfway);
  EXPECT_TRUE(matricesNear(RotateZMatrix(0.8f), halfway));
}

TEST(Quaternions, NormalizeScalesToUnitLengthAndAZeroQuaternionToTheIdentity) {
  Quat q(1.0f, 2.0f, 3.0f, 4.0f);
  q.Normalize();
  const float length = std::sqrt(30.0f);
  EXPECT_FLOAT_EQ(1.0f / length, q.x);
  EXPECT_FLOAT_EQ(2.0f / length, q.y);
  EXPECT_FLOAT_EQ(3.0f / length, q.z);
  EXPECT_FLOAT_EQ(4.0f / length, q.w);
  Quat zero(0.0f, 0.0f, 0.0f, 0.0f);
  zero.Normalize();
  EXPECT_EQ(1.0f, zero.w);
  EXPECT_EQ(0.0f, zero.x);
}

TEST(AffineDecomposition, RoundTripsScaleRotationAndTranslation) {
  Quat rotation(AngAxis(Normalize(Point3(0.3f, -1.0f, 0.6f)), 1.2f));
  Matrix3 rotationMatrix;
  rotation.MakeMatrix(rotationMatrix);
  struct Case {
    Point3 scale;
  } cases[] = {{{1.0f, 1.0f, 1.0f}}, {{2.0f, 0.5f, 3.0f}}, {{-1.0f, 2.0f, 2.0f}}};
  for (const Case& c : cases) {
    Matrix3 m = ScaleMatrix(c.scale) * rotationMatrix * TransMatrix({4.0f, -2.0f, 9.0f});
    AffineParts parts = DecomposeAffine(m);
    EXPECT_TRUE(matricesNear(m, ComposeAffine(parts)));
    EXPECT_TRUE(pointsNear({4.0f, -2.0f, 9.0f}, parts.translation));
  }
  AffineParts plain = DecomposeAffine(ScaleMatrix({2.0f, 0.5f, 3.0f}) * rotationMatrix);
  EXPECT_TRUE(pointsNear({2.0f, 0.5f, 3.0f}, plain.scale));
}

// Rotations of every kind: small ones, half turns about each axis, and turns whose largest diagonal
// element is each of x, y and z (with one quaternion component zero).
TEST(AffineDecomposition, RecoversEveryRotation) {
  const Quat rotations[] = {{0.1f, -0.2f, 0.05f, 0.97f}, {1.0f, 0.0f, 0.0f, 0.0f},  {0.0f, 1.0f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 1.0f, 0.0f},    {0.55f, 0.0f, 0.669f, 0.5f}, {0.55f, 0.0f, 0.669f, -0.5f},
                            {0.669f, 0.55f, 0.0f, 0.5f}, {0.669f, 0.55f, 0.0f, -0.5f}, {0.0f, 0.669f, 0.55f, 0.5f},
                            {0.0f, 0.669f, 0.55f, -0.5f}};
  for (Quat rotation : rotations) {
    rotation.Normalize();
    Matrix3 m;
    rotation.MakeMatrix(m);
    const AffineParts parts = DecomposeAffine(m);
    EXPECT_TRUE(matricesNear(m, ComposeAffine(parts)))
        << rotation.x << " " << rotation.y << " " << rotation.z << " " << rotation.w;
  }
}

TEST(AffineDecomposition, AMirrorGivesNegativeScaleAndAProperRotation) {
  Matrix3 mirror = ScaleMatrix({1.0f, 1.0f, -1.0f}) * RotateXMatrix(0.5f);
  AffineParts parts = DecomposeAffine(mirror);
  EXPECT_LT(parts.scale.x * parts.scale.y * parts.scale.z, 0.0f);
  EXPECT_TRUE(matricesNear(mirror, ComposeAffine(parts)));
}

TEST(AffineDecomposition, CollapsedAxesGetZeroScaleAndNoInfinities) {
  Matrix3 cases[] = {
      ScaleMatrix({0.0f, 2.0f, 3.0f}) * RotateYMatrix(0.9f),
      ScaleMatrix({2.0f, 0.0f, 3.0f}) * RotateXMatrix(0.8f),
      ScaleMatrix({2.0f, 3.0f, 0.0f}) * RotateYMatrix(-0.5f),
      ScaleMatrix({0.0f, 0.0f, 3.0f}) * RotateZMatrix(-0.4f),
      ScaleMatrix({0.0f, 0.0f, 3.0f}) * RotateXMatrix(0.7f),
      ScaleMatrix({0.0f, 2.0f, 0.0f}) * RotateZMatrix(0.6f),
      ScaleMatrix({2.0f, 0.0f, 0.0f}) * RotateYMatrix(-1.1f),
      Matrix3(0),
  };
  for (const Matrix3& m : cases) {
    AffineParts parts = DecomposeAffine(m);
    EXPECT_TRUE(std::isfinite(parts.rotation.w) && std::isfinite(parts.rotation.x));
    EXPECT_TRUE(matricesNear(m, ComposeAffine(parts)));
  }
}

TEST(AffineDecomposition, DropsShearButKeepsTheFirstAxis) {
  Matrix3 sheared({2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {});
  AffineParts parts = DecomposeAffine(sheared);
  EXPECT_TRUE(pointsNear({2.0f, 1.0f, 1.0f}, parts.scale));
  EXPECT_TRUE(matricesNear(Matrix3(1), ComposeAffine({{}, parts.rotation, {1.0f, 1.0f, 1.0f}})));
}

}  // namespace
