#pragma once
// Every static of the game's level play, board and screens back to its start-up value:
// what a fresh run has. Each class resets its own; this only calls them all. Tests,
// benchmarks and a scene teardown call it. The shop keeps its save until
// StoreController::Shutdown, which writes it.
void ResetGameStatics();
