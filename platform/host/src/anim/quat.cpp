#include <algorithm>
#include <cmath>

#include "hostsdk/geometry.h"

AngAxis::AngAxis(const Quat& q) {
  Quat unit = q;
  unit.Normalize();
  if (unit.w < 0.0f) unit = {-unit.x, -unit.y, -unit.z, -unit.w};  // the same rotation, angle <= pi
  float sinHalf = Point3(unit.x, unit.y, unit.z).Length();
  angle = 2.0f * std::atan2(sinHalf, unit.w);
  if (sinHalf > 0.0f) axis = Point3(unit.x, unit.y, unit.z) / sinHalf;
}

Quat::Quat(const AngAxis& rotation) {
  Point3 unitAxis = ::Normalize(rotation.axis);
  float sinHalf = std::sin(rotation.angle * 0.5f);
  x = unitAxis.x * sinHalf;
  y = unitAxis.y * sinHalf;
  z = unitAxis.z * sinHalf;
  w = std::cos(rotation.angle * 0.5f);
}

Quat::Quat(const Matrix3& m) : Quat(DecomposeAffine(m).rotation) {}

Quat Quat::operator*(const Quat& next) const {
  // Hamilton product next (x) this: rotating by this first, then by next.
  const Quat& a = next;
  const Quat& b = *this;
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void Quat::Normalize() {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length == 0.0f) {
    *this = Quat();
    return;
  }
  x /= length;
  y /= length;
  z /= length;
  w /= length;
}

void Quat::MakeMatrix(Matrix3& mat) const {
  // Rows are the images of the axes under the rotation.
  mat = Matrix3(Point3(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (x * z - y * w)),
                Point3(2.0f * (x * y - z * w), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + x * w)),
                Point3(2.0f * (x * z + y * w), 2.0f * (y * z - x * w), 1.0f - 2.0f * (x * x + y * y)), Point3());
}

Quat Slerp(const Quat& a, const Quat& b, float u) {
  Quat to = b;
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (cosine < 0.0f) {  // q and -q are the same rotation: take the shorter way round
    to = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  float fromWeight = 1.0f - u;
  float toWeight = u;
  if (cosine < 0.9995f) {  // otherwise the arc is so short that a straight blend is as exact
    float theta = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    float sinTheta = std::sin(theta);
    fromWeight = std::sin(fromWeight * theta) / sinTheta;
    toWeight = std::sin(toWeight * theta) / sinTheta;
  }
  Quat result(fromWeight * a.x + toWeight * to.x, fromWeight * a.y + toWeight * to.y,
              fromWeight * a.z + toWeight * to.z, fromWeight * a.w + toWeight * to.w);
  result.Normalize();
  return result;
}
