// Region arithmetic on disjoint rectangles: adding subtracts the overlap first, so the set stays
// disjoint and re-adding a covered area leaves a single rectangle.
#include "region.h"

#include <algorithm>
#include <cmath>

namespace win32::user {

bool isEmpty(const RECT& rect) {
  return rect.left >= rect.right || rect.top >= rect.bottom;
}

RECT intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool containsPoint(const RECT& rect, POINT point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

Region Region::rectangle(const RECT& rect) {
  Region region;
  region.add(rect);
  return region;
}

Region Region::ellipse(const RECT& bounds) {
  const LONG left = std::min(bounds.left, bounds.right);
  const LONG right = std::max(bounds.left, bounds.right) - 1;
  const LONG top = std::min(bounds.top, bounds.bottom);
  const LONG bottom = std::max(bounds.top, bounds.bottom) - 1;
  if (right - left < 2 || bottom - top < 2) {
    return rectangle(RECT{left, top, right, bottom});
  }
  const double centreX = (left + right) / 2.0;
  const double centreY = (top + bottom) / 2.0;
  const double radiusX = (right - left) / 2.0;
  const double radiusY = (bottom - top) / 2.0;
  Region region;
  RECT band{0, top, 0, top};
  for (LONG row = top; row < bottom; ++row) {
    const double offsetY = (row + 0.5 - centreY) / radiusY;
    const double halfWidth = radiusX * std::sqrt(std::max(0.0, 1.0 - offsetY * offsetY));
    const LONG spanLeft = std::lround(centreX - halfWidth);
    const LONG spanRight = std::lround(centreX + halfWidth);
    if (spanLeft != band.left || spanRight != band.right) {
      region.add(band);
      band = RECT{spanLeft, row, spanRight, row};
    }
    band.bottom = row + 1;
  }
  region.add(band);
  return region;
}

RECT Region::box() const {
  if (rects_.empty()) {
    return RECT{0, 0, 0, 0};
  }
  RECT result = rects_.front();
  for (const RECT& rect : rects_) {
    result = RECT{std::min(result.left, rect.left), std::min(result.top, rect.top),
                  std::max(result.right, rect.right), std::max(result.bottom, rect.bottom)};
  }
  return result;
}

int Region::complexity() const {
  switch (rects_.size()) {
    case 0:
      return NULLREGION;
    case 1:
      return SIMPLEREGION;
    default:
      return COMPLEXREGION;
  }
}

bool Region::contains(POINT point) const {
  return std::any_of(rects_.begin(), rects_.end(), [point](const RECT& rect) { return containsPoint(rect, point); });
}

bool Region::sameAs(const Region& other) const {
  return std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), other.rects_.end(),
                    [](const RECT& a, const RECT& b) {
                      return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
                    });
}

void Region::add(const RECT& rect) {
  if (isEmpty(rect)) {
    return;
  }
  subtract(rect);
  rects_.push_back(rect);
}

void Region::subtract(const RECT& cut) {
  if (isEmpty(cut)) {
    return;
  }
  std::vector<RECT> remaining;
  for (const RECT& rect : rects_) {
    const RECT overlap = intersection(rect, cut);
    if (isEmpty(overlap)) {
      remaining.push_back(rect);
      continue;
    }
    // What is left of rect around the overlap: the bands above and below, then the sides.
    const RECT pieces[] = {
        {rect.left, rect.top, rect.right, overlap.top},
        {rect.left, overlap.bottom, rect.right, rect.bottom},
        {rect.left, overlap.top, overlap.left, overlap.bottom},
        {overlap.right, overlap.top, rect.right, overlap.bottom},
    };
    for (const RECT& piece : pieces) {
      if (!isEmpty(piece)) {
        remaining.push_back(piece);
      }
    }
  }
  rects_ = std::move(remaining);
}

void Region::intersect(const RECT& clip) {
  std::vector<RECT> inside;
  for (const RECT& rect : rects_) {
    const RECT overlap = intersection(rect, clip);
    if (!isEmpty(overlap)) {
      inside.push_back(overlap);
    }
  }
  rects_ = std::move(inside);
}

} // namespace win32::user
