// A game's own shader kinds: registered once by name, found by material files, and
// refused with a message when they cannot be drawn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader_kinds.h"

using namespace engine;

namespace {

// What the registry logs while `f` runs (the last line).
template <typename F>
std::string LoggedBy(F&& f) {
  std::string logged;
  // Each message overwrites the one before, which is why only the last line is returned. The
  // listener writes to a local variable, so it must be removed before this function returns.
  // Stderr is off meanwhile to keep expected complaints out of the test output.
  int id = Debug::AddListener([&](LogType, const std::string& m) { logged = m; });
  Debug::SetStderrEnabled(false);
  f();
  Debug::SetStderrEnabled(true);
  Debug::RemoveListener(id);
  return logged;
}

// _TestGlowAdd is 0 in the parameter list but 0.1, 0.2, 0.3 in the start values, so a test can
// tell which of the two a new material carries.
const ShaderKindDesc kGlow{"TestGlow",
                           ShaderKinds::kLitProgram,
                           VertexStyle::LitTinted,
                           false,
                           {{"_TestGlowAdd", Vector4(0.f)}, {"", Vector4(0.5f)}},
                           {{"_TestGlowAdd", Vector4(0.1f, 0.2f, 0.3f, 0.f)}}};

TEST(ShaderKinds, ARegisteredKindIsFoundByNameAndStartsWithItsValues) {
  const ShaderKind glow = ShaderKinds::Register(kGlow);
  // LitColor is also what a refused registration returns, so a different value shows that the kind
  // was accepted.
  EXPECT_NE(glow, ShaderKind::LitColor);
  EXPECT_STREQ(ShaderKinds::Name(glow), "TestGlow");
  EXPECT_EQ(ShaderKinds::ProgramOf(glow), ShaderKinds::kLitProgram);

  // Again (a second boot in one process): the same kind, nothing added.
  const int programs = ShaderKinds::ProgramCount();
  EXPECT_EQ(ShaderKinds::Register(kGlow), glow);
  EXPECT_EQ(ShaderKinds::ProgramCount(), programs);

  // The JSON names only the shader, so the vector must come from the kind's start values and the
  // white from the material's default.
  auto m = Material::FromJson(nlohmann::json::parse(R"({"shader": "TestGlow"})"), "Materials/Glow.json");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), glow);
  EXPECT_EQ(m->GetVector("_TestGlowAdd"), Vector4(0.1f, 0.2f, 0.3f, 0.f));
  EXPECT_EQ(m->color(), Color::white());
  // The engine's own kinds start with nothing but the colour.
  EXPECT_FALSE(Material(ShaderKind::LitColor).HasProperty("_TestGlowAdd"));
}

TEST(ShaderKinds, UnusableKindsAndProgramsAreRefusedWithAMessage) {
  struct Case {
    ShaderKindDesc desc;
    const char* message;
  };
  // Each case breaks one rule: no name, a program id that was never registered, and four
  // parameters where three are the limit.
  const Case cases[] = {
      {{"", ShaderKinds::kLitProgram, VertexStyle::Lit, false, {}, {}}, "a kind needs a name"},
      {{"TestNoProgram", 99, VertexStyle::Lit, false, {}, {}}, "TestNoProgram\": its program is not registered"},
      {{"TestTooMany", ShaderKinds::kLitProgram, VertexStyle::Lit, false, {{"_A"}, {"_B"}, {"_C"}, {"_D"}}, {}},
       "TestTooMany\": more than three parameters"},
  };
  for (const Case& c : cases) {
    // Starting from another kind makes sure that the LitColor checked below was really returned by
    // Register.
    ShaderKind kind = ShaderKind::UnlitSprite;
    const std::string logged = LoggedBy([&] { kind = ShaderKinds::Register(c.desc); });
    EXPECT_EQ(kind, ShaderKind::LitColor) << c.message;
    EXPECT_NE(logged.find(c.message), std::string::npos) << "logged: " << logged;
    ShaderKind found;
    // A refused kind must not stay behind in the registry under its name; the nameless case has
    // nothing to look up.
    EXPECT_FALSE(!c.desc.name.empty() && ShaderKinds::Find(c.desc.name, found)) << c.message;
  }

  // Starts at 0 so that the -1 can only come from the refusal.
  ShaderProgramId id = 0;
  std::string logged = LoggedBy([&] { id = ShaderKinds::RegisterProgram({"test empty", false, false, false, 1, ""}); });
  EXPECT_EQ(id, -1);
  EXPECT_NE(logged.find("needs a name and a fragment stage"), std::string::npos) << logged;
}

}  // namespace
