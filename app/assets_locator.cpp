/*
 * Settles which folder the assets are read from by testing places in order against a fixed list of
 * required files. ThisProcessAssetsSearch gathers the places; FindAssets walks them and answers
 * with a folder or an error, never both. MissingFile judges each place, and its text becomes the
 * reason shown in the error.
 */
#include "app/assets_locator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

namespace {
// The first required file the folder lacks; empty when it is complete.
std::string MissingFile(const std::string& dir) {
  // Passing an error code makes a path that cannot be examined count as missing instead of
  // throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "no such folder";
  for (const std::string& f : RequiredAssetFiles())
    if (!fs::is_regular_file(fs::path(dir) / f, ec)) return "no " + f;
  return "";
}
}  // namespace

const std::vector<std::string>& RequiredAssetFiles() {
  static const std::vector<std::string> files = {"LevelDatabase.json", "GameConfigurations.json", "PrefsSettings.json",
                                                 "OrvexAndroid/BuildConfig.json", "Levels/Level_1.json"};
  return files;
}

AssetsFound FindAssets(const AssetsSearch& s) {
  // A folder asked for by name is used or refused, never silently replaced by another.
  for (const auto& [dir, source] : {std::pair{s.flag, "--assets-dir"}, std::pair{s.environment, "UNPARK_ASSETS_DIR"}}) {
    // A variable that is set but empty counts as not set.
    if (dir.empty()) continue;
    if (std::string why = MissingFile(dir); !why.empty())
      return {"", std::string("no complete assets folder: ") + source + " " + dir + " (" + why + ")"};
    return {dir, ""};
  }
  std::vector<std::string> candidates;
  // With ../share/games/unpark/assets, /opt/bin/unpark gives /opt/share/games/unpark/assets; the
  // ".." is folded in the text alone, without touching the disk.
  if (!s.executable.empty())
    candidates.push_back((fs::path(s.executable).parent_path() / UNPARK_INSTALLED_ASSETS).lexically_normal());
  if (!s.buildTree.empty()) candidates.push_back(s.buildTree);
  std::string looked;
  for (const std::string& dir : candidates) {
    std::string why = MissingFile(dir);
    if (why.empty()) return {dir, ""};
    looked += (looked.empty() ? "" : ", ") + dir + " (" + why + ")";
  }
  return {"", "no assets folder found; looked in " + (looked.empty() ? std::string("no place") : looked) +
                  "; use --assets-dir DIR or set UNPARK_ASSETS_DIR"};
}

AssetsSearch ThisProcessAssetsSearch(const std::string& flag) {
  AssetsSearch s;
  s.flag = flag;
  if (const char* env = std::getenv("UNPARK_ASSETS_DIR")) s.environment = env;
  std::error_code ec;
  // If the link cannot be read, the path stays empty and FindAssets skips the installed place.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) s.executable = exe.string();
  s.buildTree = UNPARK_ASSETS_DIR;
  return s;
}

}  // namespace app
