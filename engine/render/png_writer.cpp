#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include "engine/core/file_util.h"
#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Debug::LogError(Str("WritePng: ", path, ": no pixels to write"));
    return false;
  }
  std::string data;
  auto append = [](void* context, void* bytes, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &data, width, height, 4, rgba.data(), width * 4)) {
    Debug::LogError(Str("WritePng: ", path, ": encoding failed"));
    return false;
  }
  if (!WriteFileAtomic(path, data)) {
    Debug::LogError(Str("WritePng: cannot write ", path));
    return false;
  }
  return true;
}

}  // namespace engine
