// The engine picking the game's kind by name: what the check must refuse.
bool IsChrome(const char* name) { return name == std::string("Chrome"); }
