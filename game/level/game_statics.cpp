/*
 * Runs the resets registered with engine::StaticResets in one call.
 */
#include "game/level/game_statics.h"

#include "engine/core/static_resets.h"

void ResetGameStatics() { engine::StaticResets::RunAll(); }
