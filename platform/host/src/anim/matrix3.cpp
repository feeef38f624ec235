#include <cmath>

#include "hostsdk/geometry.h"

const Matrix3 Matrix3::Identity;

Matrix3::Matrix3() : Matrix3(1) {}

Matrix3::Matrix3(int init) {
  if (init) {
    rows_[0] = {1.0f, 0.0f, 0.0f};
    rows_[1] = {0.0f, 1.0f, 0.0f};
    rows_[2] = {0.0f, 0.0f, 1.0f};
  }
}

Matrix3::Matrix3(const Point3& xAxis, const Point3& yAxis, const Point3& zAxis, const Point3& trans)
    : rows_{xAxis, yAxis, zAxis, trans} {}

void Matrix3::Translate(const Point3& p) { *this = *this * TransMatrix(p); }
void Matrix3::PreTranslate(const Point3& p) { *this = TransMatrix(p) * *this; }
void Matrix3::RotateX(float angle) { *this = *this * RotateXMatrix(angle); }
void Matrix3::RotateY(float angle) { *this = *this * RotateYMatrix(angle); }
void Matrix3::RotateZ(float angle) { *this = *this * RotateZMatrix(angle); }
void Matrix3::PreRotateX(float angle) { *this = RotateXMatrix(angle) * *this; }
void Matrix3::PreRotateY(float angle) { *this = RotateYMatrix(angle) * *this; }
void Matrix3::PreRotateZ(float angle) { *this = RotateZMatrix(angle) * *this; }
void Matrix3::Scale(const Point3& s) { *this = *this * ScaleMatrix(s); }
void Matrix3::SetRotate(const Quat& q) { q.MakeMatrix(*this); }

Matrix3 Matrix3::operator*(const Matrix3& next) const {
  return {VectorTransform(rows_[0], next), VectorTransform(rows_[1], next), VectorTransform(rows_[2], next),
          rows_[3] * next};
}

bool Matrix3::operator==(const Matrix3& m) const {
  for (int i = 0; i < 4; ++i) {
    if (!(rows_[i] == m.rows_[i])) return false;
  }
  return true;
}

bool Matrix3::Equals(const Matrix3& m, float epsilon) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!(std::fabs(rows_[i][j] - m.rows_[i][j]) <= epsilon)) return false;
    }
  }
  return true;
}

Point3 operator*(const Point3& p, const Matrix3& m) { return VectorTransform(p, m) + m.GetTrans(); }

Point3 VectorTransform(const Point3& p, const Matrix3& m) {
  return m.GetRow(0) * p.x + m.GetRow(1) * p.y + m.GetRow(2) * p.z;
}

Matrix3 Inverse(const Matrix3& m) {
  // The inverse of the 3x3 part is its adjugate over the determinant; the translation follows.
  Point3 a = m.GetRow(0);
  Point3 b = m.GetRow(1);
  Point3 c = m.GetRow(2);
  Point3 bc = CrossProd(b, c);
  float determinant = DotProd(a, bc);
  if (determinant == 0.0f || !std::isfinite(determinant)) return Matrix3(0);
  Point3 ca = CrossProd(c, a);
  Point3 ab = CrossProd(a, b);
  // Columns of the inverse are bc, ca, ab over the determinant.
  Matrix3 inverse(Point3(bc.x, ca.x, ab.x) / determinant, Point3(bc.y, ca.y, ab.y) / determinant,
                  Point3(bc.z, ca.z, ab.z) / determinant, Point3());
  inverse.SetTrans(-VectorTransform(m.GetTrans(), inverse));
  return inverse;
}

Matrix3 TransMatrix(const Point3& p) {
  Matrix3 m;
  m.SetTrans(p);
  return m;
}

Matrix3 RotateXMatrix(float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  return {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}, {}};
}

Matrix3 RotateYMatrix(float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  return {{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}, {}};
}

Matrix3 RotateZMatrix(float angle) {
  float c = std::cos(angle);
  float s = std::sin(angle);
  return {{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}, {}};
}

Matrix3 ScaleMatrix(const Point3& s) { return {{s.x, 0.0f, 0.0f}, {0.0f, s.y, 0.0f}, {0.0f, 0.0f, s.z}, {}}; }
