/*
 * Screens raw JSON text before PlayerPrefs::Open parses it, and prints parsed values for messages.
 * The scan tracks just a depth counter and an in-string flag, so it does not check grammar. The
 * printer walks the tree with a stack of iterators, one per open container.
 */
#include "engine/core/json_limits.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

std::string JsonLimitFault(std::string_view text) {
  if (text.size() > kMaxDataFileBytes) return Str("larger than ", kMaxDataFileBytes >> 20, " MB");
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The escaped character is skipped too, so the quote in \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > kMaxJsonDepth) return Str("nested deeper than ", kMaxJsonDepth, " levels");
        break;
      case ']':
      case '}':
        // A stray closer at depth 0 must not wrap the unsigned counter.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return {};
}

std::string DescribeJson(const nlohmann::json& v, std::size_t limit) {
  using nlohmann::json;
  std::string out;
  const auto scalar = [&out, limit](const json& s) {
    if (s.is_string() && s.get_ref<const std::string&>().size() > limit) {
      // Cutting by bytes can split a UTF-8 character; the replace handler keeps dump from throwing
      // on it.
      out += json(s.get_ref<const std::string&>().substr(0, limit)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
      out += s.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  };
  struct Open {
    const json* container;
    json::const_iterator next;
  };
  std::vector<Open> stack;
  const json* current = &v;
  while (out.size() <= limit) {
    // A set pointer is a value still to be written; null means resume the innermost open
    // container.
    if (current) {
      if (current->is_structured()) {
        out += current->is_object() ? '{' : '[';
        stack.push_back({current, current->cbegin()});
      } else {
        scalar(*current);
      }
      current = nullptr;
      continue;
    }
    if (stack.empty()) break;
    Open& top = stack.back();
    if (top.next == top.container->cend()) {
      out += top.container->is_object() ? '}' : ']';
      stack.pop_back();
      continue;
    }
    if (top.next != top.container->cbegin()) out += ',';
    if (top.container->is_object()) {
      out += json(top.next.key()).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ':';
    }
    current = &*top.next;
    ++top.next;
  }
  if (out.size() > limit) {
    // With limit 40, 37 bytes stay and the dots bring it back to 40.
    out.resize(limit >= 3 ? limit - 3 : 0);
    out += "...";
  }
  return out;
}

}  // namespace engine
