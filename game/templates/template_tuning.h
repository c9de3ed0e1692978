#pragma once
// The numbers a template is built from, read from assets/Templates/<name>.json so sizes,
// colours and speeds can be tweaked without a rebuild. Keys are dotted paths into the
// object ("car.maxSpeed"); a missing key gives the built-in default, a key of the wrong
// shape gives the default too and is logged once with the file and the key.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

class TemplateTuning {
 public:
  // The tuning file "Templates/<name>", read on first use and kept.
  static const TemplateTuning& Get(const std::string& name);
  // Forgets every file read, so the next build reads them again.
  static void Reload();

  TemplateTuning(nlohmann::json root, std::string file);
  ~TemplateTuning();

  float Float(const std::string& key, float fallback) const;
  int Int(const std::string& key, int fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  engine::Vector3 Vec3(const std::string& key, const engine::Vector3& fallback) const;
  engine::Color Color(const std::string& key, const engine::Color& fallback) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // The number of entries of a list (0 when missing or not a list).
  size_t Count(const std::string& key) const;

  const std::string& file() const { return file_; }

 private:
  const nlohmann::json* Find(const std::string& key) const;
  void Complain(const std::string& key, const char* expected) const;
  std::unique_ptr<const nlohmann::json> root_;  // held apart so includers skip the parser
  std::string file_;
  mutable std::vector<std::string> complained_;
};
