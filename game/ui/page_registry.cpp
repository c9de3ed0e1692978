#include "game/ui/page_registry.h"

#include <algorithm>

#include "engine/core/resources.h"

// Written by the build from the folders under game/ui/pages/ (game/ui/CMakeLists.txt).
void RegisterPageFolders();

namespace {
// Like Resources' templates, what is registered stays for the process: a later boot
// registers the same again.
std::vector<std::string>& PagePaths() {
  static std::vector<std::string> paths;
  return paths;
}
}  // namespace

void RegisterPage(const std::string& path, std::function<void(engine::GameObject&)> build) {
  engine::Resources::RegisterTemplate(path, std::move(build));
  auto& paths = PagePaths();
  if (path.starts_with("UI/Pages/") && std::find(paths.begin(), paths.end(), path) == paths.end())
    paths.push_back(path);
}

void RegisterPageTemplates() { RegisterPageFolders(); }

const std::vector<std::string>& RegisteredPageTemplates() { return PagePaths(); }
