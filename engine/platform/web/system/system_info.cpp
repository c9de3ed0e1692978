/*
 * Fills the system description by evaluating small JavaScript expressions in the page and copying
 * each answer out as text, with the numeric ones parsed afterwards.
 */
#include "engine/platform/system_info.h"

#include <emscripten.h>

#include <cstdlib>

// The text of a JavaScript expression about the page; empty when it gives nothing.
EM_JS(char*, unpark_page_text, (const char* expression), {
  var v = "";
  try { v = String(eval(UTF8ToString(expression)) || ""); } catch (e) {}
  var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});

namespace engine {
namespace {
std::string PageText(const char* expression) {
  char* text = unpark_page_text(expression);
  std::string s = text ? text : "";
  // The script side took this buffer from _malloc, so it must be freed here once copied.
  std::free(text);
  return s;
}
}  // namespace

SystemInfo SystemInfo::Read() {
  SystemInfo s;
  s.operatingSystem = PageText("navigator.userAgent");
  s.processorType = "WebAssembly";
  s.processorCount = std::atoi(PageText("navigator.hardwareConcurrency").c_str());
  // deviceMemory counts gigabytes: "8" becomes 8192, and empty text parses to 0.
  s.systemMemoryMB = std::atoi(PageText("navigator.deviceMemory").c_str()) * 1024;
  s.deviceModel = PageText("navigator.platform");
  s.deviceName = PageText("location.hostname");
  s.deviceType = PageText("navigator.maxTouchPoints > 0 ? 'Handheld' : 'Desktop'");
  return s;
}

}  // namespace engine
