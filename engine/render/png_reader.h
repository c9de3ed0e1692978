#pragma once
// Pictures from PNG files: RGBA8 textures that keep their alpha.
#include <memory>
#include <string>

namespace engine {

class Texture2D;

// The picture at `path` as an RGBA texture (row 0 at the top, named after the file); nullptr
// when the file is missing or does not decode, with `error` (when given) saying why in a
// sentence that names the file. Nothing is logged: the caller knows which field asked.
std::unique_ptr<Texture2D> LoadPng(const std::string& path, std::string* error = nullptr);
// The same for PNG bytes already in memory; `name` is used in the error and as the texture's name.
std::unique_ptr<Texture2D> DecodePng(const std::string& bytes, const std::string& name, std::string* error = nullptr);

}  // namespace engine
