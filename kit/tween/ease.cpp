/*
 * Maps an easing type number to its curve through one table, so cases with equal types share one
 * function address.
 */
#include "kit/tween/ease.h"

#include "kit/tween/ease_equations.h"

namespace {
using namespace ease_equations;

// Indexed by type number, so the order must match Ease::Type: entry 4 is CubicIn. A misplaced row
// would shift the later curves.
constexpr Ease::Function kFunctions[Ease::kTypeCount] = {
    Linear,
    QuadIn, QuadOut, InOut<QuadIn, QuadOut>,
    CubicIn, CubicOut, InOut<CubicIn, CubicOut>,
    QuartIn, QuartOut, InOut<QuartIn, QuartOut>,
    QuintIn, QuintOut, InOut<QuintIn, QuintOut>,
    SineIn, SineOut, InOut<SineIn, SineOut>,
    CircIn, CircOut, InOut<CircIn, CircOut>,
    ExpoIn, ExpoOut, InOut<ExpoIn, ExpoOut>,
    ElasticIn, ElasticOut, InOut<ElasticIn, ElasticOut>,
    BackIn, BackOut, InOut<BackIn, BackOut>,
    BounceIn, BounceOut, InOut<BounceIn, BounceOut>,
};
}  // namespace

Ease::Function Ease::GetFunction(Type type) {
  const int index = static_cast<int>(type);
  return index >= 0 && index < kTypeCount ? kFunctions[index] : Linear;
}
