// unpark-levels: checks the level files and makes new ones.
//
//   unpark-levels check [DIR]
//   unpark-levels generate --size WxH --cars N --seed S [--depth D] [--obstacles K] [--pedestrian] [--out FILE]
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/solver/commands.h"

namespace {
const char* kUsage =
    "usage: unpark-levels check [DIR]\n"
    "       unpark-levels generate --size WxH --cars N --seed S [--depth D] [--obstacles K] [--pedestrian]"
    " [--out FILE]\n"
    "  check     validates and solves every level; DIR is an assets folder (with LevelDatabase.json)\n"
    "            or a folder of level files (default: the game's assets)\n"
    "  generate  writes a new solvable level as JSON to FILE or stdout\n";
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "check") {
    if (args.size() > 2) {
      std::cerr << "unpark-levels: check takes at most one folder\n" << kUsage;
      return 2;
    }
    return tools::RunCheck(args.size() == 2 ? args[1] : tools::DefaultAssetsDir(), std::cout);
  }
  if (args[0] == "generate") return tools::RunGenerate({args.begin() + 1, args.end()}, std::cout, std::cerr);
  std::cerr << "unpark-levels: unknown command \"" << args[0] << "\"\n" << kUsage;
  return 2;
}
