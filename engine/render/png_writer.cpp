/*
 * Encodes RGBA8 pixels as PNG or JPEG and writes them to a file. WriteImage picks the format from
 * the path's ending, and both formats then run through WriteEncoded, which checks the buffer,
 * encodes into memory and writes the result in one go.
 */
#include "engine/render/png_writer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/file_store.h"
#include "engine/core/log.h"

namespace engine {
namespace {
enum class Format { Png, Jpeg };

bool WriteEncoded(Format format, const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  const char* what = format == Format::Png ? "WritePng" : "WriteJpeg";
  // The sign tests come first because a negative side cast to size_t would become huge. Casting
  // before multiplying avoids int overflow; a 2 x 2 picture needs 16 bytes, and surplus bytes are
  // ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Debug::LogError(Str(what, ": ", path, ": no pixels to write"));
    return false;
  }
  // Collecting the whole encoding first means a failed encoder never touches the file at `path`.
  std::string data;
  auto append = [](void* context, void* bytes, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(bytes), static_cast<size_t>(size));
  };
  // PNG takes a row stride in bytes, width * 4; the JPEG call has none and expects tightly packed
  // rows.
  const bool encoded = format == Format::Png
                           ? stbi_write_png_to_func(append, &data, width, height, 4, rgba.data(), width * 4) != 0
                           : stbi_write_jpg_to_func(append, &data, width, height, 4, rgba.data(), 90) != 0;
  if (!encoded) {
    Debug::LogError(Str(what, ": ", path, ": encoding failed"));
    return false;
  }
  if (!WriteFileAtomic(path, data)) {
    Debug::LogError(Str(what, ": cannot write ", path));
    return false;
  }
  return true;
}

// `end` must be lower case, since only the characters of `text` are lowered. The size test keeps
// the backward comparison from running past the start of `text`.
bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         std::equal(end.rbegin(), end.rend(), text.rbegin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}
}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return WriteEncoded(Format::Png, path, width, height, rgba);
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return WriteEncoded(Format::Jpeg, path, width, height, rgba);
}

bool IsJpegName(const std::string& path) { return EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg"); }

bool IsImageName(const std::string& path) { return EndsWithNoCase(path, ".png") || IsJpegName(path); }

bool WriteImage(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  return IsJpegName(path) ? WriteJpeg(path, width, height, rgba) : WritePng(path, width, height, rgba);
}

}  // namespace engine
