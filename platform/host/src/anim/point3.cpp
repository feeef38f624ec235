#include <cmath>

#include "hostsdk/geometry.h"

float Point3::Length() const { return std::sqrt(LengthSquared()); }

Point3 Normalize(const Point3& p) {
  float length = p.Length();
  return length > 0.0f ? p / length : p;
}
