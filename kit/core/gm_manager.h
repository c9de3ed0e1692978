#pragma once
// The debug (GM) panel's list of sections. Kit managers add their section in their own
// Init when the build enables the panel; the panel draws every section, in the order
// added, each time it lays out its controls. A section draws through GMGui, so the
// sections do not depend on the GUI library the panel uses (tests record them).
#include <functional>
#include <string>
#include <vector>

// The few controls a debug section uses.
class GMGui {
 public:
  virtual ~GMGui() = default;
  virtual void Space(float pixels) = 0;
  virtual void Label(const std::string& text) = 0;
  // True on the layout in which the button was clicked.
  virtual bool Button(const std::string& text) = 0;
};

class GMManager {
 public:
  using Section = std::function<void(GMGui&)>;

  // Brings the panel's list up empty (kit start-up).
  static void Init();
  static void AddSection(Section section);
  // Draws every section once.
  static void Draw(GMGui& gui);
  static size_t SectionCount();
  static void Reset();

 private:
  static inline std::vector<Section> sections_;
};
