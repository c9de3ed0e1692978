#pragma once
// Every static of the game's level play, board and screens back to its start-up value:
// what a fresh run has. Tests, benchmarks and a scene teardown call it.
void ResetGameStatics();
