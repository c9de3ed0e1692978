// A flow that opens its page directly.
#include "game/pages/result_page.h"
