#pragma once
// The few controls a debug-panel section uses. Sections draw through this, not through the
// GUI library the panel is drawn with, so they stay small and tests can record them.
#include <string>

class GMGui {
 public:
  virtual ~GMGui() = default;
  virtual void Space(float pixels) = 0;
  virtual void Label(const std::string& text) = 0;
  // True on the layout in which the button was clicked.
  virtual bool Button(const std::string& text) = 0;
  // The next control goes on the same row as the last one.
  virtual void SameLine() {}
};
