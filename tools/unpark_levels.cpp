// unpark-levels: checks the level files and makes new ones.
//
//   unpark-levels check [DIR] [--max-states N]
//   unpark-levels stats [DIR] [--check]
//   unpark-levels render LEVEL [DIR] --out FILE.svg
//   unpark-levels sheet [DIR] --out FILE.svg
//   unpark-levels generate --size WxH --cars N --seed S [--depth D] [--obstacles K] [--pedestrian] [--bumps B]
//                          [--max-states N] [--out FILE]
#include <cstdio>
#include <iostream>
#include <utility>
#include <string>
#include <vector>

#include "tools/solver/commands.h"

namespace {
// One string joined from adjacent literals. It goes to stdout when help is asked for and to stderr
// after a bad command line; a new command or option has to be added here by hand.
const char* kUsage =
    "usage: unpark-levels check [DIR] [--max-states N]\n"
    "       unpark-levels stats [DIR] [--check]\n"
    "       unpark-levels render LEVEL [DIR] --out FILE.svg\n"
    "       unpark-levels sheet [DIR] --out FILE.svg\n"
    "       unpark-levels generate --size WxH --cars N --seed S [--depth D] [--obstacles K] [--pedestrian]"
    " [--bumps B] [--max-states N] [--out FILE]\n"
    "  check     validates and solves every level; DIR is an assets folder (with LevelDatabase.json)\n"
    "            or a folder of level files (default: the game's assets). Exit 0: all solvable,\n"
    "            1: a level broken or not solvable, 3: a level undecided within --max-states\n"
    "  stats     sums up the difficulty scores of the set: range, mean, the largest fall from\n"
    "            one level to the next, pedestrian levels with a car crossing its path; with\n"
    "            --check, exit 1 naming each level that breaks the curve's rules\n"
    "  render    draws one level (its number, its name or a level file) from above as SVG\n"
    "  sheet     draws every level with its number and score, and the difficulty curve, as SVG\n"
    "  generate  writes a new solvable level as JSON to FILE or stdout; with --bumps B its\n"
    "            shortest win needs exactly B planned bumps\n";
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Asking for help succeeds with 0, while giving no command prints the same text but exits 2.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "check") {
    // The braces build a new vector without the command's name, so "check levels" passes on just
    // "levels".
    const int code = tools::RunCheckCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    // Code 2 stands for a bad command line, so the usage follows the command's own message. Other
    // codes go back to the shell without it.
    if (code == 2) std::cerr << kUsage;
    return code;
  }
  using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);
  // These commands share one signature, so a table of names and functions can run them; a further
  // one of that form needs just an entry here.
  const std::pair<const char*, Command> sets[] = {
      {"stats", tools::RunStatsCommand}, {"render", tools::RunRenderCommand}, {"sheet", tools::RunSheetCommand}};
  for (const auto& [name, run] : sets)
    if (args[0] == name) {
      const int code = run({args.begin() + 1, args.end()}, std::cout, std::cerr);
      if (code == 2) std::cerr << kUsage;
      return code;
    }
  // Its code is returned as it is, with no usage text added here even for 2.
  if (args[0] == "generate") return tools::RunGenerate({args.begin() + 1, args.end()}, std::cout, std::cerr);
  // Reached when no name matched. The message quotes the word before the usage, so a typing slip
  // is easy to spot.
  std::cerr << "unpark-levels: unknown command \"" << args[0] << "\"\n" << kUsage;
  return 2;
}
