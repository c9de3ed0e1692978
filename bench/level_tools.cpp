// The level tools' whole paths: making one big level (with and without planned bumps),
// checking the shipped set as `unpark-levels check` does (reading every file, validating
// and solving it), the exact position search on its own, and the hint on the densest level.
#include <benchmark/benchmark.h>

#include "data/level_database.h"
#include "engine/core/log.h"
#include "tools/solver/commands.h"
#include "tools/solver/hint_finder.h"
#include "tools/solver/level_score.h"
#include "tools/solver/level_generator.h"
#include "tools/solver/position_search.h"

namespace {
// Times the level generator and the level checker on the shipped assets. ShippedKinds loads the
// database once, before the timed loop, and its kinds feed the generator; the checker is given the
// assets folder again in each iteration.
solver::Kinds ShippedKinds() {
  engine::Debug::SetStderrEnabled(false);
  engine::Resources::SetRoot(tools::DefaultAssetsDir());
  const LevelDatabase* db = LevelDatabase::Load();
  // Without a database the kinds are empty, so the null pointer is not dereferenced.
  return db ? solver::Kinds::Of(*db) : solver::Kinds{};
}

void BM_Generate15x15With40Cars(benchmark::State& state) {
  const solver::Kinds kinds = ShippedKinds();
  solver::GenerateOptions o;
  o.size = {15, 15};
  o.cars = 40;
  o.obstacles = 6;
  o.pedestrian = true;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on, so the time is a mean over different levels, with the same
    // sequence in every run.
    o.seed = seed++;
    solver::Generated g = solver::Generate(o, kinds);
    benchmark::DoNotOptimize(g);
    if (!g.error.empty()) state.SkipWithError(g.error.c_str());
  }
}
BENCHMARK(BM_Generate15x15With40Cars)->Unit(benchmark::kMillisecond);

void BM_CheckShippedLevels(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  std::size_t levels = 0;
  for (auto _ : state) {
    std::string error;
    auto reports = tools::CheckLevels(tools::DefaultAssetsDir(), error);
    levels = reports.size();
    benchmark::DoNotOptimize(reports);
  }
  state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kMillisecond);

// A 15 x 15 level with two planned bumps, as `generate --bumps 2` makes it.
void BM_Generate15x15With2Bumps(benchmark::State& state) {
  const solver::Kinds kinds = ShippedKinds();
  solver::GenerateOptions o;
  o.size = {15, 15};
  o.cars = 16;
  o.obstacles = 4;
  o.pedestrian = true;
  o.bumps = 2;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    o.seed = seed++;
    solver::Generated g = solver::Generate(o, kinds);
    benchmark::DoNotOptimize(g);
    if (!g.error.empty()) state.SkipWithError(g.error.c_str());
  }
}
BENCHMARK(BM_Generate15x15With2Bumps)->Unit(benchmark::kMillisecond);

// The smallest board the wave rule calls stuck: decided by the search.
void BM_SearchSixBySeven(benchmark::State& state) {
  solver::Puzzle p;
  p.size = {6, 7};
  for (Vector2Int w : {Vector2Int{0, 2}, Vector2Int{4, 1}, Vector2Int{5, 4}, Vector2Int{1, 6}}) p.walls.push_back({w, w});
  p.cars = {{{{1, 2}, {2, 2}}, true}, {{{4, 2}, {4, 3}}, false}, {{{2, 4}, {4, 4}}, true}, {{{1, 4}, {1, 5}}, false}};
  solver::PositionSearch search;
  for (auto _ : state) {
    const solver::SearchResult& r = search.Solve(p);
    if (!r.Solvable() || r.swipes != 5) state.SkipWithError("not won in 5");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SearchSixBySeven)->Unit(benchmark::kMicrosecond);

// States per second of the exact search on a 15 x 15 board crowded around two knots:
// many cars free early, so the search runs to its limit of a million positions.
void BM_SearchStates15x15(benchmark::State& state) {
  const solver::Kinds kinds = ShippedKinds();
  solver::GenerateOptions o;
  o.size = {15, 15};
  o.cars = 16;
  o.bumps = 2;
  o.seed = 5;
  const solver::Generated knots = solver::Generate(o, kinds);
  if (!knots.error.empty()) return state.SkipWithError(knots.error.c_str());
  // More cars around the knots: those of a plain level that fit and have a clear way.
  solver::Puzzle p = solver::Puzzle::Of(knots.layout, kinds);
  o.bumps = 0;
  o.seed = 6;
  const solver::Generated filler = solver::Generate(o, kinds);
  solver::Grid grid = p.MakeGrid();
  for (const solver::Piece& c : solver::Puzzle::Of(filler.layout, kinds).cars) {
    bool apart = true;
    for (int y = c.cells.min.y; y <= c.cells.max.y; ++y)
      for (int x = c.cells.min.x; x <= c.cells.max.x; ++x) apart = apart && grid.At({x, y}) == solver::Grid::kFree;
    if (apart && solver::FreeWay(grid, c, -3) != Vector2Int{0, 0}) {
      p.cars.push_back(c);
      grid.Fill(c.cells, static_cast<std::int16_t>(p.cars.size() - 1));
    }
  }
  solver::PositionSearch search;
  solver::SearchLimits limits;
  limits.maxStates = 1'000'000;
  std::size_t states = 0, last = 0;
  for (auto _ : state) {
    const solver::SearchResult& r = search.Solve(p, limits);
    states += r.states;
    last = r.states;
    benchmark::DoNotOptimize(r);
  }
  state.counters["cars"] = static_cast<double>(p.cars.size());
  state.counters["perSolve"] = static_cast<double>(last);  // the exact search's million, then the fallback's
  state.counters["states"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchStates15x15)->Unit(benchmark::kMillisecond);

// The hint on the densest shipped level (the most cars), from its start, around the
// pedestrian's whole walk: what pressing the hint button asks of the solver.
void BM_HintOnDensestLevel(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  std::string error;
  const auto reports = tools::CheckLevels(tools::DefaultAssetsDir(), error);
  const tools::LevelReport* densest = nullptr;
  for (const tools::LevelReport& r : reports)
    if (r.loaded && (!densest || r.puzzle.cars.size() > densest->puzzle.cars.size())) densest = &r;
  if (!densest) return state.SkipWithError("no shipped level");
  const std::vector<Vector2Int> walk = solver::PedestrianCells(densest->layout);
  solver::HintFinder finder;
  for (auto _ : state) {
    const solver::Hint h = finder.Find(densest->puzzle, walk);
    if (!h.Found()) state.SkipWithError("no hint");
    benchmark::DoNotOptimize(h);
  }
  state.counters["cars"] = static_cast<double>(densest->puzzle.cars.size());
  state.SetLabel(densest->name);
}
BENCHMARK(BM_HintOnDensestLevel)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
