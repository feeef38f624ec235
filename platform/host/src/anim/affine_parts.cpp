#include <cmath>

#include "hostsdk/geometry.h"

namespace {

// Below this length an axis counts as collapsed: it carries no direction to keep.
constexpr float collapsedAxisLength = 1e-12f;

// A unit vector at right angles to the unit vector a.
Point3 perpendicular(const Point3& a) {
  Point3 helper = std::fabs(a.x) < 0.9f ? Point3(1.0f, 0.0f, 0.0f) : Point3(0.0f, 1.0f, 0.0f);
  return Normalize(CrossProd(a, helper));
}

// The rotation whose rows are the orthonormal axes (a right-handed frame), read by the largest of
// w, x, y, z for accuracy.
Quat rotationOfFrame(const Point3 (&axes)[3]) {
  float m[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = axes[i][j];
  }
  float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0.0f) {
    float s = 2.0f * std::sqrt(1.0f + trace);
    q = {(m[1][2] - m[2][1]) / s, (m[2][0] - m[0][2]) / s, (m[0][1] - m[1][0]) / s, 0.25f * s};
  } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    float s = 2.0f * std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]);
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[2][0] + m[0][2]) / s, (m[1][2] - m[2][1]) / s};
  } else if (m[1][1] >= m[2][2]) {
    float s = 2.0f * std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]);
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[2][0] - m[0][2]) / s};
  } else {
    float s = 2.0f * std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]);
    q = {(m[2][0] + m[0][2]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[0][1] - m[1][0]) / s};
  }
  q.Normalize();
  return q;
}

}  // namespace

AffineParts DecomposeAffine(const Matrix3& m) {
  AffineParts parts;
  parts.translation = m.GetTrans();

  // Gram-Schmidt in x, y, z order: each axis loses its components along the earlier ones.
  Point3 axes[3];
  bool kept[3] = {false, false, false};
  for (int i = 0; i < 3; ++i) {
    Point3 axis = m.GetRow(i);
    for (int j = 0; j < i; ++j) {
      if (kept[j]) axis -= axes[j] * DotProd(axis, axes[j]);
    }
    float length = axis.Length();
    parts.scale[i] = 0.0f;
    if (length > collapsedAxisLength) {
      axes[i] = axis / length;
      parts.scale[i] = length;
      kept[i] = true;
    }
  }

  // Complete collapsed axes into a right-handed frame: with a, b, c in cyclic order, c = a x b.
  int keptCount = kept[0] + kept[1] + kept[2];
  if (keptCount == 0) {
    axes[0] = {1.0f, 0.0f, 0.0f};
    axes[1] = {0.0f, 1.0f, 0.0f};
    axes[2] = {0.0f, 0.0f, 1.0f};
  } else if (keptCount == 1) {
    int i = kept[0] ? 0 : kept[1] ? 1 : 2;
    axes[(i + 1) % 3] = perpendicular(axes[i]);
    axes[(i + 2) % 3] = CrossProd(axes[i], axes[(i + 1) % 3]);
  } else if (keptCount == 2) {
    int i = !kept[0] ? 0 : !kept[1] ? 1 : 2;
    axes[i] = CrossProd(axes[(i + 1) % 3], axes[(i + 2) % 3]);
  } else if (DotProd(CrossProd(axes[0], axes[1]), axes[2]) < 0.0f) {
    // A mirror: keep the rotation proper and carry the reflection in the scale.
    for (int i = 0; i < 3; ++i) {
      axes[i] = -axes[i];
      parts.scale[i] = -parts.scale[i];
    }
  }
  parts.rotation = rotationOfFrame(axes);
  return parts;
}

Matrix3 ComposeAffine(const AffineParts& parts) {
  Matrix3 rotation;
  parts.rotation.MakeMatrix(rotation);
  Matrix3 m = ScaleMatrix(parts.scale) * rotation;
  m.SetTrans(parts.translation);
  return m;
}
