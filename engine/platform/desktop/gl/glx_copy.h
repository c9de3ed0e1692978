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
// The size the window system gives the current drawable now (one round trip); false when
// it cannot tell. A copy is safe only while this is the size the frame was drawn at: the
// driver flips the rectangle by the window's height but reads its back buffer of the old
// size, and a window grown under it gets a request the X server refuses, which ends the
// program.
bool DrawableSize(int& width, int& height);

}  // namespace engine::GlxCopy
