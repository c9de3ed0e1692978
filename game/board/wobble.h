#pragma once
// The wobble a car, obstacle or pedestrian plays when hit: the configured stages run one
// after another, each tilting `part` towards tilt × stage offset + bias, then the part's
// pose comes back and `*tilting` is cleared.
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Transform;
}

engine::Routine PlayWobble(engine::Transform* part, engine::Vector3 tilt, engine::Vector3 bias, bool* tilting);
