#pragma once
// Part of a window's back buffer shown without a swap, on X11 with GLX (the
// GLX_MESA_copy_sub_buffer extension). A window presented only this way keeps its back
// buffer from frame to frame, so a frame need only draw and show what changed. Kept apart
// from the window code: the X11 headers define macros (None, Bool, Status) that clash with ours.

namespace engine::GlxCopy {

// True when the current GL context is GLX's and it can copy part of the back buffer.
// Only for a context made by SDL's X11 video driver.
bool Available();
// Copies [x, x + width) x [y, y + height) of the back buffer to the window (GL's pixels,
// origin bottom-left). Flushes the GL commands before it.
void CopyRect(int x, int y, int width, int height);

}  // namespace engine::GlxCopy
