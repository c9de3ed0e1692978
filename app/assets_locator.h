#pragma once
// Where the game's assets are: the folder given on the command line, else
// $UNPARK_ASSETS_DIR, else <executable>/../share/games/unpark/assets (an installed or unpacked
// program), else the source tree's folder the program was built from. A folder chosen
// by the flag or the variable must be complete; the two fallbacks are tried in turn.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AssetsSearch {
  std::string flag;         // --assets-dir (empty: not given)
  std::string environment;  // $UNPARK_ASSETS_DIR (empty: not set)
  std::string executable;   // the running program's path (empty: unknown)
  std::string buildTree;    // the folder the build was made from
};

struct AssetsFound {
  std::string dir;    // the folder to use; empty when none was found
  std::string error;  // one line naming every place looked at, when none was found
};

// Files without which the game cannot start; a folder missing one is incomplete.
const std::vector<std::string>& RequiredAssetFiles();

AssetsFound FindAssets(const AssetsSearch& search);
// The search of this process: its flag, its environment, /proc/self/exe, the build tree.
AssetsSearch ThisProcessAssetsSearch(const std::string& flag);

}  // namespace app
