#include "data/board_placement.h"

#include <algorithm>
#include <limits>

namespace {
// Exact sine and cosine of a quarter-turn heading, so placements land on whole and half
// units without rounding noise.
struct QuarterTurn {
  int cos, sin;
};
QuarterTurn TurnOf(int normalized) {
  switch (normalized) {
    case 90:
      return {0, 1};
    case 180:
      return {-1, 0};
    case 270:
      return {0, -1};
    default:
      return {1, 0};
  }
}
}  // namespace

bool IsValidHeading(int angle) { return NormalizeHeading(angle) >= 0; }

int NormalizeHeading(int angle) {
  if (angle < -270 || angle > 270 || angle % 90 != 0) return -1;
  return (angle + 360) % 360;
}

namespace {
// Cell sums of records read from files: saturated, so no stored value can overflow them.
int Plus(int a, long long b) {
  const long long v = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

BoardCells CoveredCells(Vector2Int size, Vector2Int p, int angle) {
  const long long w = size.x, l = size.y;
  switch (NormalizeHeading(angle)) {
    case 0:
      return {{p.x, p.y}, {Plus(p.x, w - 1), Plus(p.y, l - 1)}};
    case 90:
      return {{Plus(p.x, 1 - l), p.y}, {p.x, Plus(p.y, w - 1)}};
    case 180:
      return {{Plus(p.x, 1 - w), Plus(p.y, 1 - l)}, {p.x, p.y}};
    case 270:
      return {{p.x, Plus(p.y, 1 - w)}, {Plus(p.x, l - 1), p.y}};
    default:
      return {};
  }
}

BoardPlacement PlaceOnBoard(Vector2Int size, Vector2Int p, int angle, int boardRows) {
  int heading = NormalizeHeading(angle);
  if (heading < 0) heading = 0;
  const QuarterTurn t = TurnOf(heading);
  // Rotating (a, b, c) clockwise by the heading: (a cos + c sin, b, c cos − a sin).
  const float a = static_cast<float>(size.x), c = -static_cast<float>(size.y);
  const engine::Vector3 v{a * t.cos + c * t.sin, 0.f, c * t.cos - a * t.sin};
  // The front-left cell's corner that the rotated footprint starts from.
  engine::Vector3 corner{0, 0, 0};
  switch (heading) {
    case 90:
      corner = {1, 0, 0};
      break;
    case 180:
      corner = {1, 0, -1};
      break;
    case 270:
      corner = {0, 0, -1};
      break;
    default:
      break;
  }
  BoardPlacement out;
  out.offset = v * 0.5f;
  out.position =
      engine::Vector3{static_cast<float>(p.x), 0.f, static_cast<float>(static_cast<double>(boardRows) - p.y)} +
      out.offset + corner;
  out.rotation = engine::Quat::Euler(0.f, static_cast<float>(heading), 0.f);
  out.forward = {static_cast<float>(t.sin), 0.f, static_cast<float>(t.cos)};
  return out;
}
