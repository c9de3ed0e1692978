/*
 * Turns PNG bytes into a texture with four bytes per pixel. LoadPng reads the file and passes its
 * bytes to DecodePng with the path as the name, so both share one set of checks. DecodePng tests
 * the signature, byte count and header dimensions before it pays for a full decode.
 */
#include "engine/render/png_reader.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

#include "engine/platform/file_store.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
// Larger than any picture the game ships; keeps a broken header from asking for gigabytes.
constexpr int kMaxSide = 4096;
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Success leaves the string as it was, so callers must judge by the returned pointer.
void Say(std::string* error, const std::string& text) {
  if (error) *error = text;
}
}  // namespace

std::unique_ptr<Texture2D> DecodePng(const std::string& bytes, const std::string& name, std::string* error) {
  // stb reads other formats too; the shipped pictures are PNG, and a file named .png that is
  // something else is a mistake worth saying.
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    Say(error, name + ": not a PNG file");
    return nullptr;
  }
  // stb takes the length as an int, and the cast below would garble a larger size.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Say(error, name + ": too large");
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads the dimensions without decoding, so the side limit holds before pixel memory is
  // allocated: at most 4096 x 4096 x 4 bytes, 64 MiB.
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    Say(error, name + ": broken PNG (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
    Say(error, name + ": " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." + std::to_string(kMaxSide));
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, so the buffer has w * h * 4 bytes, exactly
  // what the texture allocates.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    Say(error, name + ": broken PNG (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  auto texture = std::make_unique<Texture2D>(w, h);
  std::memcpy(texture->pixels.data(), pixels, texture->pixels.size());
  stbi_image_free(pixels);
  texture->name = name;
  return texture;
}

std::unique_ptr<Texture2D> LoadPng(const std::string& path, std::string* error) {
  ReadFault fault;
  const std::optional<std::string> bytes = ReadFile(path, kMaxReadBytes, &fault);
  if (!bytes) {
    Say(error, path + ": " + (fault.kind == ReadFault::Kind::Missing ? std::string("no such file") : fault.text));
    return nullptr;
  }
  return DecodePng(*bytes, path, error);
}

}  // namespace engine
