#pragma once
// The debug panel's template, "UI/GMCanvas": a canvas over everything with the corner
// texts of the debug switches and the GM button in the safe area's upper-left corner,
// the GMManager and the window drawer (GMWindow, disabled until a window shows).
class GMCanvas {
 public:
  static void RegisterTemplate();
};
