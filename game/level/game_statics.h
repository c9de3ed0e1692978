#pragma once
// Every static of the game's level play, board, screens and the kit services they use back
// to its start-up value: what a fresh run has. Each class registers its own reset beside its
// statics (engine/core/static_resets.h); this runs them all. Tests, benchmarks and a scene
// teardown call it. The shop keeps its save until StoreController::Shutdown, which writes it.
void ResetGameStatics();
