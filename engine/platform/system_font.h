#pragma once
// Where the platform keeps the font the UI and the GUI pass draw with: one face with Latin,
// Simplified and Traditional Chinese glyphs.
namespace engine {

// On the desktop WenQuanYi Micro Hei from the system's fonts (Debian's fonts-wqy-microhei).
const char* SystemFontPath();

}  // namespace engine
