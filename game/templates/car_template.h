#pragma once
// A car of one kind: 1 x `length` cells, pivot at the footprint centre on the ground,
// facing +Z. Child 0 is the animated body (its child 0 the palette-coloured shell),
// child 1 the bump puff at the front.
#include <string>

namespace engine {
class GameObject;
}

namespace templates {
// A car of `length` cells in body style `style` ("" for the plain one; the styles and
// their numbers are in Templates/Cars.json under "styles").
void BuildCar(engine::GameObject& root, int length, const std::string& style = "");
}
