#pragma once
// `--page NAME`: opens one page of the game once the first level is playable, to look at
// it (screenshots of a page at a given size and safe area). The present page gets a gift
// drawn first, as its openers do. An unknown name is reported and nothing opens.
#include <string>

namespace app {
// False (with the reason on stderr) when `name` is no page.
bool IsPreviewPage(const std::string& name);
// Creates the object that waits for the level and opens the page.
void PreviewPageWhenPlayable(const std::string& name);
}  // namespace app
