// A page that calls back into the flow.
#include "game/flow/level_flow.h"
