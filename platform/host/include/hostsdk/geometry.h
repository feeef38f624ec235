// Points, rotations and affine matrices, in single precision as the host keeps them.
//
// Conventions: vectors are rows. A point transforms as `p * M`, and the product `A * B` applies A
// first, then B. A Matrix3 is four rows: the images of the x, y and z axes and the translation.
// Positive angles turn by the right-hand rule: RotateZMatrix(pi/2) takes the x axis to the y axis.
#pragma once

#include "hostsdk/api.h"

class Quat;
class Matrix3;

class HOSTSDK_API Point3 {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Point3() = default;
  constexpr Point3(float px, float py, float pz) : x(px), y(py), z(pz) {}

  float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

  Point3 operator-() const { return {-x, -y, -z}; }
  Point3 operator+(const Point3& p) const { return {x + p.x, y + p.y, z + p.z}; }
  Point3 operator-(const Point3& p) const { return {x - p.x, y - p.y, z - p.z}; }
  // Component by component: scale factors applied to a point.
  Point3 operator*(const Point3& p) const { return {x * p.x, y * p.y, z * p.z}; }
  Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
  Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
  Point3& operator+=(const Point3& p) { return *this = *this + p; }
  Point3& operator-=(const Point3& p) { return *this = *this - p; }
  Point3& operator*=(float f) { return *this = *this * f; }
  bool operator==(const Point3& p) const { return x == p.x && y == p.y && z == p.z; }

  float Length() const;
  float LengthSquared() const { return x * x + y * y + z * z; }
};

inline Point3 operator*(float f, const Point3& p) { return p * f; }
inline float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point3 CrossProd(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Point3& p) { return p.Length(); }
// The unit vector along p; the zero vector stays zero.
HOSTSDK_API Point3 Normalize(const Point3& p);

// A rotation of `angle` radians about `axis` (a unit vector).
class HOSTSDK_API AngAxis {
 public:
  Point3 axis{1.0f, 0.0f, 0.0f};
  float angle = 0.0f;

  AngAxis() = default;
  AngAxis(const Point3& rotationAxis, float radians) : axis(rotationAxis), angle(radians) {}
  // The angle in [0, pi] and its axis; the identity gives angle 0 about the x axis.
  explicit AngAxis(const Quat& q);
};

// A unit quaternion (x, y, z: the vector part, w: the scalar part) standing for a rotation.
class HOSTSDK_API Quat {
 public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}
  explicit Quat(const AngAxis& rotation);
  // The rotation part of m; scale, shear and translation are ignored.
  explicit Quat(const Matrix3& m);

  // The rotation `*this` followed by `next`, matching the matrix product: the matrix of a * b is
  // the matrix of a times the matrix of b.
  Quat operator*(const Quat& next) const;
  Quat Conjugate() const { return {-x, -y, -z, w}; }
  void Normalize();
  // Sets mat to this rotation, without translation.
  void MakeMatrix(Matrix3& mat) const;
};

// The rotation between a (u = 0) and b (u = 1) along the shorter arc.
HOSTSDK_API Quat Slerp(const Quat& a, const Quat& b, float u);

class HOSTSDK_API Matrix3 {
 public:
  static const Matrix3 Identity;

  // The identity.
  Matrix3();
  // Matrix3(1) is the identity, Matrix3(0) the zero matrix.
  explicit Matrix3(int init);
  Matrix3(const Point3& xAxis, const Point3& yAxis, const Point3& zAxis, const Point3& trans);

  Point3 GetRow(int i) const { return rows_[i]; }
  void SetRow(int i, const Point3& row) { rows_[i] = row; }
  Point3 GetTrans() const { return rows_[3]; }
  void SetTrans(const Point3& trans) { rows_[3] = trans; }
  void NoTrans() { rows_[3] = Point3(); }

  // The Pre* forms apply the step before this matrix, the others after it.
  void Translate(const Point3& p);
  void PreTranslate(const Point3& p);
  void RotateX(float angle);
  void RotateY(float angle);
  void RotateZ(float angle);
  void PreRotateX(float angle);
  void PreRotateY(float angle);
  void PreRotateZ(float angle);
  // Scales after this matrix: the translation is scaled as well.
  void Scale(const Point3& s);
  // Makes this the rotation q, without translation.
  void SetRotate(const Quat& q);

  Matrix3 operator*(const Matrix3& next) const;
  Matrix3& operator*=(const Matrix3& next) { return *this = *this * next; }
  bool operator==(const Matrix3& m) const;
  // Every element within epsilon of m's.
  bool Equals(const Matrix3& m, float epsilon = 1e-6f) const;
  // The identity up to float rounding (1e-6 per element).
  bool IsIdentity() const { return Equals(Identity); }

 private:
  Point3 rows_[4];
};

HOSTSDK_API Point3 operator*(const Point3& p, const Matrix3& m);
// p transformed as a direction: the translation row is left out.
HOSTSDK_API Point3 VectorTransform(const Point3& p, const Matrix3& m);

// The inverse of an affine matrix. A singular matrix (its axes span no volume) has none: the
// result is then the zero matrix, which sends every point to the origin, rather than infinities.
HOSTSDK_API Matrix3 Inverse(const Matrix3& m);
HOSTSDK_API Matrix3 TransMatrix(const Point3& p);
HOSTSDK_API Matrix3 RotateXMatrix(float angle);
HOSTSDK_API Matrix3 RotateYMatrix(float angle);
HOSTSDK_API Matrix3 RotateZMatrix(float angle);
HOSTSDK_API Matrix3 ScaleMatrix(const Point3& s);

// An affine matrix taken apart as scale, then rotation, then translation:
// m = ScaleMatrix(scale) * rotation * TransMatrix(translation).
struct HOSTSDK_API AffineParts {
  Point3 translation;
  Quat rotation;
  Point3 scale{1.0f, 1.0f, 1.0f};
};

// Shear cannot be expressed by the parts and is dropped: the rotation comes from the axes made
// orthonormal in x, y, z order. A mirroring matrix gives negative scale factors. An axis of zero
// length gets scale 0 and a direction completing the others.
HOSTSDK_API AffineParts DecomposeAffine(const Matrix3& m);
HOSTSDK_API Matrix3 ComposeAffine(const AffineParts& parts);
