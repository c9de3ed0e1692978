#pragma once
// The result pages' main button grows in a second after the page opens: a kept, paused
// sequence (1 s wait, then a scale to 1 over 0.5 s in real time) that each opening restarts.
#include "engine/anim/page_tween.h"

engine::Tween GrowInSequence(engine::Transform* button);
