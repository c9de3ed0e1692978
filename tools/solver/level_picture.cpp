/*
 * Turns level layouts into SVG text. LevelSvg and SheetSvg both build a document in one string
 * stream: a head with the shared kStyle block, then their labels and a DrawBoard call for a board
 * to show. DrawBoard works in cell units inside a translated and scaled group, so a caller picks
 * just the corner and the pixels per cell. Its shapes carry class names that kStyle gives strokes
 * and fills, so a document that uses DrawBoard needs that block as well. Nothing is kept between
 * calls.
 */
#include "tools/solver/level_picture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "tools/solver/level_score.h"

namespace solver {
namespace {
// Colour-blind safe car colours, in the order of the game's palette.
constexpr std::array<const char*, 8> kCarColours = {"#D55E00", "#56B4E9", "#F0E442", "#009E73",
                                                    "#E69F00", "#0072B2", "#CC79A7", "#222222"};

// The name doubles as the CSS class of the drawn obstacle, so it has to stay one word and agree
// with the selectors in kStyle: renaming "gate" would lose its dashed outline.
struct KindLook {
  const char* name;
  const char* fill;
};
// Indexed by obstacle kind, so the order matters: entry 6 has to be the gate and entry 9 the
// pedestrian, as kGateKind and kPedestrianKind say. The pedestrian's circle takes its fill from
// kStyle, not from this table.
constexpr std::array<KindLook, 10> kObstacleLooks = {{{"cone", "#FF8C1A"},
                                                      {"barrel", "#7A4A2A"},
                                                      {"bench", "#A0764B"},
                                                      {"tree", "#2E7D32"},
                                                      {"hydrant", "#C62828"},
                                                      {"planter", "#6D8B3A"},
                                                      {"gate", "#FFD54F"},
                                                      {"fountain", "#4FC3F7"},
                                                      {"pavilion", "#8D6E63"},
                                                      {"pedestrian", "#FFFFFF"}}};

// Writes at most two decimals and drops what is not needed: 0.50 gives "0.5" and 3.00 gives "3".
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s(buf);
  while (s.back() == '0') s.pop_back();
  // The point stops the loop above, so 100.00 shrinks to "100." and then "100", never to "1".
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0".
  if (s == "-0") s = "0";
  return s;
}

// One pass over the input, so the ampersands it adds are not escaped again. Single quotes pass
// unchanged, so the result fits element text or an attribute in double quotes.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The unit vector of a heading on the picture (row 0 at the top, so heading 0 points up).
std::array<double, 2> HeadingVector(int angle) {
  switch (NormalizeHeading(angle)) {
    case 90: return {1, 0};
    case 180: return {0, 1};
    case 270: return {-1, 0};
    default: return {0, -1};
  }
}

// Drawn in cell units (the styles below size the strokes in cells too), so a board at
// any scale is one transform.
constexpr const char* kStyle =
    "<style>.lot{fill:#9ea7ad;stroke:#e8e8e8;stroke-width:.08}.road{fill:#555b61}.cells{stroke:#b9c1c6;stroke-width:.03}"
    ".car rect{stroke:#1a1a1a;stroke-width:.04}.car path{fill:#fff;fill-opacity:.85}"
    ".walk polyline{fill:none;stroke:#fff;stroke-opacity:.8;stroke-width:.08;stroke-dasharray:.15}.walk circle{fill:#fff}"
    ".pedestrian circle{fill:#fff;stroke:#111;stroke-width:.06}.gate rect{stroke:#333;stroke-width:.04;stroke-dasharray:.2}"
    ".exit rect{fill:#e53935}.exit path{fill:#fff}</style>\n";

// A board with its roads, its top-left corner at (x, y), `cell` pixels a cell. The roads
// take one cell around the lot; cars drive them clockwise and leave up the left road.
void DrawBoard(std::ostream& o, const LevelLayout& l, const Kinds& kinds, double x, double y, double cell) {
  const int w = l.size.x, h = l.size.y;
  // Later shapes cover earlier ones, so the order is road, lot, grid lines, exit, obstacles, walk
  // and cars last.
  o << "<g class=\"level\" transform=\"translate(" << Num(x) << " " << Num(y) << ") scale(" << Num(cell) << ")\">\n";
  o << "<rect class=\"road\" width=\"" << w + 2 << "\" height=\"" << h + 2 << "\"/><rect class=\"lot\" x=\"1\" y=\"1\" width=\""
    << w << "\" height=\"" << h << "\"/>\n<path class=\"cells\" d=\"";
  // Inner lines only, since the lot's own stroke draws its edge. The lot starts at 1 behind the
  // road, so the line between columns 0 and 1 lies at x = 2.
  for (int i = 1; i < w; ++i) o << "M" << i + 1 << " 1v" << h;
  for (int j = 1; j < h; ++j) o << "M1 " << j + 1 << "h" << w;
  o << "\"/>\n<g class=\"exit\"><rect width=\"1\" height=\".25\"/><path d=\"M.5 .9l-.3 .35h.6z\"/></g>\n";

  for (const Record& r : l.obstacles) {
    const BoardCells c = CoveredCells(kinds.ObstacleSize(r.kind), r.position, r.angle);
    // The covered cells include both corners, hence the + 1 in the sizes; the + 1 on the corner
    // skips the road. Cells x 2..3 become a box from 3 with width 2.
    const double ox = c.min.x + 1, oy = c.min.y + 1, ow = c.max.x - c.min.x + 1, oh = c.max.y - c.min.y + 1;
    const std::string name = ObstacleKindName(r.kind);
    // A kind outside the table still gets drawn, in dark grey, and ObstacleKindName labels it
    // "kind-N".
    const char* fill = r.kind >= 0 && r.kind < static_cast<int>(kObstacleLooks.size())
                           ? kObstacleLooks[static_cast<std::size_t>(r.kind)].fill
                           : "#444444";
    o << "<g class=\"obstacle " << name << "\"><title>" << name << "</title>";
    if (r.kind == kPedestrianKind)
      o << "<circle cx=\"" << Num(ox + ow / 2) << "\" cy=\"" << Num(oy + oh / 2) << "\" r=\".32\"/>";
    else if (r.kind == kGateKind)
      o << "<rect x=\"" << Num(ox) << "\" y=\"" << Num(oy + oh * 0.35) << "\" width=\"" << Num(ow) << "\" height=\"" << Num(oh * 0.3)
        << "\" fill=\"" << fill << "\"/>";
    else
      o << "<rect x=\"" << Num(ox + 0.1) << "\" y=\"" << Num(oy + 0.1) << "\" width=\"" << Num(ow - 0.2) << "\" height=\""
        << Num(oh - 0.2) << "\" rx=\".25\" fill=\"" << fill << "\"/>";
    o << "</g>\n";
  }

  if (!l.wayPoints.empty()) {
    o << "<g class=\"walk\"><polyline points=\"";
    // Centre of the waypoint's cell: one cell of road plus half a cell, so cell (0, 0) is drawn at
    // 1.5, 1.5.
    for (const Vector2Int& p : l.wayPoints) o << Num(p.x + 1.5) << "," << Num(p.y + 1.5) << " ";
    o << "\"/>";
    for (const Vector2Int& p : l.wayPoints)
      o << "<circle class=\"waypoint\" cx=\"" << Num(p.x + 1.5) << "\" cy=\"" << Num(p.y + 1.5) << "\" r=\".12\"/>";
    o << "</g>\n";
  }

  for (std::size_t i = 0; i < l.cars.size(); ++i) {
    const Record& r = l.cars[i];
    const BoardCells c = CoveredCells(kinds.CarSize(r.kind), r.position, r.angle);
    const double cx = c.min.x + 1, cy = c.min.y + 1, cw = c.max.x - c.min.x + 1, ch = c.max.y - c.min.y + 1;
    const auto [hx, hy] = HeadingVector(r.angle);
    // The arrow sits in the front of the car and points the way it faces.
    const double mx = cx + cw / 2, my = cy + ch / 2, half = (hx != 0 ? cw : ch) / 2;
    // The tip stops 0.2 short of the front edge and the base lies 0.6 behind that edge. A car on
    // cells x 2..3, y 4 with heading 90 has its middle at (4, 5.5) and half = 1, so the tip is at
    // x 4.8 and the base at x 4.4.
    const double tipX = mx + hx * (half - 0.2), tipY = my + hy * (half - 0.2);
    const double baseX = mx + hx * (half - 0.6), baseY = my + hy * (half - 0.6), s = 0.22;
    // The base corners lie s to either side, along the heading turned a quarter: y 5.72 and 5.28
    // in the example above. Colours repeat after eight cars, so car 8 looks like car 0 and
    // data-index tells them apart.
    o << "<g class=\"car\" data-index=\"" << i << "\" data-heading=\"" << NormalizeHeading(r.angle) << "\"><rect x=\""
      << Num(cx + 0.12) << "\" y=\"" << Num(cy + 0.12) << "\" width=\"" << Num(cw - 0.24) << "\" height=\"" << Num(ch - 0.24)
      << "\" rx=\".18\" fill=\"" << kCarColours[i % kCarColours.size()] << "\"/><path d=\"M" << Num(tipX) << " " << Num(tipY)
      << "L" << Num(baseX - hy * s) << " " << Num(baseY + hx * s) << "L" << Num(baseX + hy * s) << " " << Num(baseY - hx * s)
      << "Z\"/></g>\n";
  }
  o << "</g>\n";
}

constexpr const char* kFont = "font-family=\"DejaVu Sans, sans-serif\"";
}  // namespace

std::string ObstacleKindName(int kind) {
  if (kind >= 0 && kind < static_cast<int>(kObstacleLooks.size())) return kObstacleLooks[static_cast<std::size_t>(kind)].name;
  return "kind-" + std::to_string(kind);
}

std::string LevelSvg(const LevelLayout& layout, const Kinds& kinds, const std::string& title) {
  const double cell = 32, top = 28;
  // The road adds a cell on each side: a 6x6 level is 8 * 32 = 256 wide and 256 + 28 = 284 high,
  // the 28 being the title's strip.
  const double w = (layout.size.x + 2) * cell, h = (layout.size.y + 2) * cell + top;
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(w) << "\" height=\""
    << Num(h) << "\" viewBox=\"0 0 " << Num(w) << " " << Num(h) << "\">\n" << kStyle << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  o << "<text x=\"4\" y=\"20\" font-size=\"16\" " << kFont << ">" << Escape(title) << "</text>\n";
  DrawBoard(o, layout, kinds, 0, top, cell);
  o << "</svg>\n";
  return o.str();
}

std::string SheetSvg(const std::vector<SheetEntry>& levels, const Kinds& kinds, int columns) {
  // Keeps the divisions by columns below defined for a zero or negative argument.
  columns = std::max(1, columns);
  // Each level in a square tile, scaled to the larger side of its board.
  const double tile = 120, label = 16, gap = 8;
  // Rounded up, so a part-filled last row gets its space: 25 levels in 10 columns need (25 + 9) /
  // 10 = 3 rows.
  const int rows = (static_cast<int>(levels.size()) + columns - 1) / columns;
  const double chartH = 180, chartTop = rows * (tile + label + gap) + 24;
  const double width = columns * (tile + gap) + gap, height = chartTop + chartH + 40;
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width)
    << "\" height=\"" << Num(height) << "\" viewBox=\"0 0 " << Num(width) << " " << Num(height)
    << "\">\n" << kStyle << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  // Highest score on the sheet, which sets the chart's scale. Starting from 0 keeps it valid for
  // an empty sheet.
  double top = 0;
  for (const SheetEntry& e : levels) top = std::max(top, e.score);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const SheetEntry& e = levels[i];
    const double x = gap + static_cast<double>(i % static_cast<std::size_t>(columns)) * (tile + gap);
    const double y = gap + static_cast<double>(i / static_cast<std::size_t>(columns)) * (tile + label + gap);
    o << "<g class=\"tile\" data-level=\"" << e.number << "\"><text x=\"" << Num(x) << "\" y=\"" << Num(y + 12)
      << "\" font-size=\"12\" " << kFont << ">" << e.number << (e.loaded ? "  score " + Num(e.score) : "  broken") << "</text>\n";
    if (e.loaded) {
      // The longer side with its roads fills the tile and the shorter one is centred. A 6x10 board
      // has side 12 and a cell of 10 pixels, so it is 80 wide and starts 20 in from the tile's
      // left.
      const int side = std::max(e.layout.size.x, e.layout.size.y) + 2;
      const double cell = tile / side;
      const double ox = x + (tile - (e.layout.size.x + 2) * cell) / 2, oy = y + label + (tile - (e.layout.size.y + 2) * cell) / 2;
      DrawBoard(o, e.layout, kinds, ox, oy, cell);
    } else {
      o << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y + label) << "\" width=\"" << Num(tile) << "\" height=\"" << Num(tile)
        << "\" fill=\"none\" stroke=\"#c62828\"/>\n";
    }
    o << "</g>\n";
  }
  // The curve: one point per level, the score against the level's number.
  const double cx = 40, cw = width - cx - 16, cy = chartTop;
  // With no score above 0 the scale is 1, which avoids a division by zero and leaves scores of 0
  // on the baseline.
  const double scale = top > 0 ? chartH / top : 1;
  o << "<g class=\"curve\"><text x=\"" << Num(cx) << "\" y=\"" << Num(cy - 6) << "\" font-size=\"13\" " << kFont
    << ">difficulty score by level</text>\n";
  o << "<path d=\"M" << Num(cx) << " " << Num(cy) << "V" << Num(cy + chartH) << "H" << Num(cx + cw)
    << "\" fill=\"none\" stroke=\"#333\"/>\n";
  o << "<text x=\"" << Num(cx - 4) << "\" y=\"" << Num(cy + 10) << "\" font-size=\"11\" text-anchor=\"end\" " << kFont << ">"
    << Num(top) << "</text><text x=\"" << Num(cx - 4) << "\" y=\"" << Num(cy + chartH) << "\" font-size=\"11\" text-anchor=\"end\" "
    << kFont << ">0</text>\n";
  if (!levels.empty()) {
    // n points have n - 1 gaps between them; a single level has none and sits at the left end.
    const double step = levels.size() > 1 ? cw / static_cast<double>(levels.size() - 1) : 0;
    o << "<polyline fill=\"none\" stroke=\"#0072B2\" stroke-width=\"1.5\" points=\"";
    // SVG's y grows downwards, so the score is subtracted from the baseline. With a top of 30 the
    // scale is 6, and a score of 15 lies 90 up, half the height. Broken levels keep their point
    // too, so the positions still match the tiles.
    for (std::size_t i = 0; i < levels.size(); ++i)
      o << Num(cx + static_cast<double>(i) * step) << "," << Num(cy + chartH - levels[i].score * scale) << " ";
    o << "\"/>\n";
    // Labels every tenth entry to leave room for the text.
    for (std::size_t i = 0; i < levels.size(); i += 10)
      o << "<text x=\"" << Num(cx + static_cast<double>(i) * step) << "\" y=\"" << Num(cy + chartH + 14)
        << "\" font-size=\"11\" text-anchor=\"middle\" " << kFont << ">" << levels[i].number << "</text>\n";
  }
  o << "</g>\n</svg>\n";
  return o.str();
}

}  // namespace solver
