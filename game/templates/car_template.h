#pragma once
// A car of one kind: 1 x `length` cells, pivot at the footprint centre on the ground,
// facing +Z. Child 0 is the animated body (its child 0 the palette-coloured shell),
// child 1 the bump puff at the front.
namespace engine {
class GameObject;
}

namespace templates {
void BuildCar(engine::GameObject& root, int length);
}
