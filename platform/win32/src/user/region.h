// A region as a set of disjoint rectangles: window shapes, GDI region objects and update regions.
#pragma once

#include <vector>

#include <windows.h>

#include <win32/gdi.h>

namespace win32::user {

class Region {
 public:
  Region() = default;
  static Region rectangle(const RECT& rect);
  // The ellipse inscribed in the rectangle whose right and bottom edges are exclusive, one band of
  // rows per run of equal spans, as GDI builds elliptic regions.
  static Region ellipse(const RECT& bounds);

  bool empty() const { return rects_.empty(); }
  // The bounding box; all zero when empty.
  RECT box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const;
  bool contains(POINT point) const;
  // The same rectangles in the same order: nothing was added or taken away since the copy.
  bool sameAs(const Region& other) const;

  void add(const RECT& rect);
  void subtract(const RECT& rect);
  void intersect(const RECT& rect);

 private:
  std::vector<RECT> rects_;  // disjoint and none empty
};

bool isEmpty(const RECT& rect);
RECT intersection(const RECT& a, const RECT& b);
// Whether the point lies in the rectangle, whose right and bottom edges are exclusive.
bool containsPoint(const RECT& rect, POINT point);

} // namespace win32::user
