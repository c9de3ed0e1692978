#include "tools/solver/level_check.h"

#include "engine/core/log.h"
#include "tools/solver/level_solver.h"

using engine::Str;

namespace solver {
namespace {
std::string CellText(Vector2Int c) { return Str("[", c.x, ", ", c.y, "]"); }

struct Placed {
  std::string field;
  BoardCells cells;
};
}  // namespace

std::vector<Fault> CheckBoard(const LevelSpec& spec, const Kinds& kinds) {
  std::vector<Fault> faults;
  const Vector2Int size = spec.size;
  auto onBoard = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y; };
  const std::string board = Str(size.x, " x ", size.y, " board");

  std::vector<Placed> placed;
  auto place = [&](const std::string& key, std::size_t i, const Record& r, Vector2Int footprint) {
    const std::string field = Str(key, "[", i, "].position");
    const BoardCells cells = CoveredCells(footprint, r.position, r.angle);
    if (!onBoard(cells.min) || !onBoard(cells.max)) {
      faults.push_back({field, Str(CellText(r.position), " at heading ", r.angle, " covers ", CellText(cells.min), "..",
                               CellText(cells.max), ", off the ", board)});
      return;
    }
    for (const Placed& p : placed) {
      const bool apart = cells.max.x < p.cells.min.x || p.cells.max.x < cells.min.x || cells.max.y < p.cells.min.y ||
                         p.cells.max.y < cells.min.y;
      if (!apart) {
        faults.push_back({field, Str(CellText(r.position), " overlaps ", p.field)});
        return;
      }
    }
    placed.push_back({Str(key, "[", i, "]"), cells});
  };

  bool walker = false;
  for (std::size_t i = 0; i < spec.obstacles.size(); ++i) {
    const Record& o = spec.obstacles[i];
    if (o.kind == kPedestrianKind) {
      // Only the record on the first waypoint stands on the board (as the pedestrian).
      if (!spec.wayPoints.empty() && o.position == spec.wayPoints.front()) {
        walker = true;
        // The walk is laid from the waypoints with the record's own offset, which lands on
        // the cell centres only at heading 0; otherwise it runs between two rows of cells.
        if (NormalizeHeading(o.angle) != 0)
          faults.push_back({Str("obstacles[", i, "].angle"),
                            Str(o.angle, ": the walking pedestrian must face 0, or its walk runs between the cells")});
        place("obstacles", i, o, {1, 1});
      }
      continue;
    }
    place("obstacles", i, o, kinds.ObstacleSize(o.kind));
  }
  for (std::size_t i = 0; i < spec.cars.size(); ++i) place("movableObjects", i, spec.cars[i], kinds.CarSize(spec.cars[i].kind));

  for (std::size_t i = 0; i < spec.wayPoints.size(); ++i)
    if (!onBoard(spec.wayPoints[i]))
      faults.push_back({Str("wayPoints[", i, "]"), Str(CellText(spec.wayPoints[i]), " is off the ", board)});
  if (!spec.wayPoints.empty() && !walker)
    faults.push_back({"obstacles", Str("no pedestrian record (kind 9) stands on wayPoints[0] ",
                                       CellText(spec.wayPoints.front()))});
  if (spec.wayPoints.empty())
    for (std::size_t i = 0; i < spec.obstacles.size(); ++i)
      if (spec.obstacles[i].kind == kPedestrianKind)
        faults.push_back({Str("obstacles[", i, "]"), "a pedestrian record needs wayPoints to walk"});
  if (spec.cars.empty()) faults.push_back({"movableObjects", "a level needs at least one car"});
  return faults;
}

}  // namespace solver
