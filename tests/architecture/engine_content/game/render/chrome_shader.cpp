// A game's shader kind, registered from the game's side.
const char* kChrome = "Chrome";
