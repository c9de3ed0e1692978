#include "game/ui/page_registry.h"

#include "engine/core/resources.h"

// Written by the build from the folders under game/ui/pages/ (game/CMakeLists.txt).
void RegisterPageFolders();

void RegisterPage(const std::string& path, std::function<void(engine::GameObject&)> build) {
  engine::Resources::RegisterTemplate(path, std::move(build));
}

void RegisterPageTemplates() { RegisterPageFolders(); }
