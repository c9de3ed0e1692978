#pragma once
// The root canvas of a screen, as every page and overlay of the game and the kit is laid out:
// drawn over the scene in `sortingOrder`, scaled from the portrait design size (1080 x 1920,
// matching width and height halfway) to the screen it is shown on.
namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

engine::Canvas* AddScreenCanvas(engine::GameObject& root, int sortingOrder);
