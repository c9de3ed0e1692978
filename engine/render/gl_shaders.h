#pragma once
// The renderer's GLSL programs. Needs a current GL 3.3 context; 0 (logged) when a program
// does not compile or link.
namespace engine {

// The scene's program for `kind` (a ShaderKind, or ShaderKind::Count for the blob
// shadow); `what` names it in the log.
unsigned int LinkMeshProgram(int kind, const char* what);
// The UI's program: plain colour, or colour times a texture.
unsigned int LinkUiProgram(bool textured);

}  // namespace engine
