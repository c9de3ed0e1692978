#pragma once
// Each page's object tree is built in the page's own folder, game/ui/pages/<folder>/, beside
// its controller, and handed over by one registration in that folder:
//
//   UNPARK_PAGE_FOLDER(main_page) { RegisterPage("UI/Pages/MainPage", BuildMainPage); }
//
// The build lists the folders under game/ui/pages/ and RegisterPageTemplates() calls each
// folder's registration, in the order of the folders' names. So no central list is kept by
// hand, and a folder's code links into every program that registers pages (a static library
// would drop a file that nothing calls). A folder without its registration fails the link,
// naming RegisterPageFolder_<folder>.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// Registers `build` as the object template `path` (once per template the folder builds).
void RegisterPage(const std::string& path, std::function<void(engine::GameObject&)> build);
// Hands every page folder's templates to Resources; a program calls it once the game's
// other templates are registered (RegisterGameTemplates).
void RegisterPageTemplates();
// The pages' templates registered so far ("UI/Pages/..."), in the order of registration.
const std::vector<std::string>& RegisteredPageTemplates();

#define UNPARK_PAGE_FOLDER(folder) void RegisterPageFolder_##folder()
