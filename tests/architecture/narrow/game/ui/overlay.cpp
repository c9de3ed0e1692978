// A page reaching past the flow's narrow header into its controller.
#include "game/level/page_flow.h"
#include "game/level/game_controller.h"
