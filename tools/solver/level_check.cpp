/*
 * Tests a layout's footprints and waypoints against the board and gathers the breaches as faults,
 * so one run can report several. Obstacles are placed first, then cars, and each footprint is
 * compared with those accepted before it, so an overlap is reported on the later record. The
 * obstacle pass also notes whether a pedestrian stands on the first waypoint, which the waypoint
 * checks after the cars rely on.
 */
#include "tools/solver/level_check.h"

#include "engine/core/log.h"
#include "tools/solver/level_solver.h"

using engine::Str;

namespace solver {
namespace {
std::string CellText(Vector2Int c) { return Str("[", c.x, ", ", c.y, "]"); }

// A footprint that passed its checks, with the record name that a later overlap fault quotes.
struct Placed {
  std::string field;
  BoardCells cells;
};
}  // namespace

std::vector<Fault> CheckBoard(const LevelLayout& layout, const Kinds& kinds) {
  std::vector<Fault> faults;
  const Vector2Int size = layout.size;
  auto onBoard = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
  const std::string board = Str(size.x, " x ", size.y, " board");

  std::vector<Placed> placed;
  auto place = [&](const std::string& key, std::size_t i, const Record& r, Vector2Int footprint) {
    const std::string field = Str(key, "[", i, "].position");
    const BoardCells cells = CoveredCells(footprint, r.position, r.angle);
    // Testing both corners of the inclusive rectangle is enough. A record off the board is not
    // added to placed, so it causes no overlap faults in others.
    if (!onBoard(cells.min) || !onBoard(cells.max)) {
      faults.push_back({field, Str(CellText(r.position), " at heading ", r.angle, " covers ", CellText(cells.min), "..",
                               CellText(cells.max), ", off the ", board)});
      return;
    }
    for (const Placed& p : placed) {
      // Bounds are inclusive: columns 1..2 and 3..4 are apart (2 < 3), while 1..2 and 2..3 share
      // column 2 and overlap if their rows meet too.
      const bool apart = cells.max.x < p.cells.min.x || p.cells.max.x < cells.min.x || cells.max.y < p.cells.min.y ||
                         p.cells.max.y < cells.min.y;
      if (!apart) {
        // Only the first overlap is reported, and the record stays out of placed.
        faults.push_back({field, Str(CellText(r.position), " overlaps ", p.field)});
        return;
      }
    }
    placed.push_back({Str(key, "[", i, "]"), cells});
  };

  bool walker = false;
  for (std::size_t i = 0; i < layout.obstacles.size(); ++i) {
    const Record& o = layout.obstacles[i];
    if (o.kind == kPedestrianKind) {
      // Only the record on the first waypoint stands on the board (as the pedestrian).
      if (!layout.wayPoints.empty() && o.position == layout.wayPoints.front()) {
        walker = true;
        // The walk is laid from the waypoints with the record's own offset, which lands on
        // the cell centres only at heading 0; otherwise it runs between two rows of cells.
        if (NormalizeHeading(o.angle) != 0)
          faults.push_back({Str("obstacles[", i, "].angle"),
                            Str(o.angle, ": the walking pedestrian must face 0, or its walk runs between the cells")});
        place("obstacles", i, o, {1, 1});
      }
      // A pedestrian elsewhere takes no cells, so it cannot overlap a car.
      continue;
    }
    place("obstacles", i, o, kinds.ObstacleSize(o.kind));
  }
  for (std::size_t i = 0; i < layout.cars.size(); ++i) place("movableObjects", i, layout.cars[i], kinds.CarSize(layout.cars[i].kind));

  for (std::size_t i = 0; i < layout.wayPoints.size(); ++i)
    if (!onBoard(layout.wayPoints[i]))
      faults.push_back({Str("wayPoints[", i, "]"), Str(CellText(layout.wayPoints[i]), " is off the ", board)});
  if (!layout.wayPoints.empty() && !walker)
    faults.push_back({"obstacles", Str("no pedestrian record (kind 9) stands on wayPoints[0] ",
                                       CellText(layout.wayPoints.front()))});
  // Without waypoints the obstacle loop places no pedestrian, so each such record is reported
  // here.
  if (layout.wayPoints.empty())
    for (std::size_t i = 0; i < layout.obstacles.size(); ++i)
      if (layout.obstacles[i].kind == kPedestrianKind)
        faults.push_back({Str("obstacles[", i, "]"), "a pedestrian record needs wayPoints to walk"});
  if (layout.cars.empty()) faults.push_back({"movableObjects", "a level needs at least one car"});
  return faults;
}

}  // namespace solver
