// Materials are shared; blocks and instances must never leak values into other renderers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "game/render/game_shaders.h"
#include "engine/render/renderer.h"

using namespace engine;

namespace {

// Checks who sees a write to a material: one shared material is given to box renderers, and values
// are then changed through a property block, through a renderer's private copy or on the material
// itself. Reading back from the other renderers and the shared material shows whether anything
// leaked. Further tests follow the lifetime links between renderers, materials and the live
// renderer list, and the JSON loader's results and error messages, which need no scene.
class MaterialTest : public EngineTest {
 protected:
  MeshRenderer* MakeCar(const char* name) {
    return CreatePrimitive(PrimitiveType::Box, &shared_, nullptr, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, name)
        ->GetComponent<MeshRenderer>();
  }
  // Renderers point at this member instead of owning it, and as a fixture member it outlives
  // TearDown.
  Material shared_{GameShaders::CarBody()};
};

TEST_F(MaterialTest, PropertyBlockOverridesWithoutTouchingTheSharedMaterial) {
  shared_.set_color({1, 0, 0, 1});
  MeshRenderer* a = MakeCar("a");
  MeshRenderer* b = MakeCar("b");
  MaterialPropertyBlock block;
  block.SetColor("_Albedo", {0.4f, 0.4f, 0.4f, 0.4f});
  // One property is set by ID and the other by name; both are read back by name below, so the two
  // ways must reach the same slot.
  block.SetFloat(Shader::PropertyToID("_GrayscaleIntensity"), 0.75f);
  a->SetPropertyBlock(block);

  EXPECT_EQ(a->sharedMaterial(), &shared_);
  EXPECT_EQ(b->sharedMaterial(), &shared_);
  EXPECT_FALSE(shared_.HasProperty("_Albedo"));
  EXPECT_FALSE(b->HasPropertyBlock());

  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_GrayscaleIntensity"), 0.75f);
  EXPECT_EQ(read.GetColor("_Albedo"), Color(0.4f, 0.4f, 0.4f, 0.4f));

  // The block is a copy: editing the caller's block afterwards changes nothing until set again.
  block.SetFloat("_GrayscaleIntensity", 0.f);
  // Reuses the filled block, so a later read must replace its old values: 0.75 here, then 0 once
  // the edited block is set.
  a->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_GrayscaleIntensity"), 0.75f);
  a->SetPropertyBlock(block);
  a->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_GrayscaleIntensity"), 0.f);
}

TEST_F(MaterialTest, MaterialAccessCopiesOnceAndOnlyForThatRenderer) {
  shared_.set_color({1, 0, 0, 1});
  MeshRenderer* a = MakeCar("a");
  MeshRenderer* b = MakeCar("b");
  // The first call makes the copy and puts it in the renderer's material slot, which is why
  // sharedMaterial() answers the copy from then on.
  Material* own = a->material();
  ASSERT_NE(own, &shared_);
  EXPECT_EQ(a->material(), own);  // no second copy
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(own->shader(), GameShaders::CarBody());
  EXPECT_EQ(own->color(), Color(1, 0, 0, 1));
  // Green goes to the copy alone; the shared material must stay red.
  own->set_color({0, 1, 0, 1});
  EXPECT_EQ(shared_.color(), Color(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterial(), &shared_);

  // Pointing at a shared material again drops the private copy.
  a->set_sharedMaterial(&shared_);
  EXPECT_EQ(a->sharedMaterial(), &shared_);
}

TEST_F(MaterialTest, RendererForgetsADeletedMaterial) {
  auto temp = std::make_unique<Material>();
  MeshRenderer* r = CreatePrimitive(PrimitiveType::Box, temp.get(), nullptr, {0, 0, 0}, {1, 1, 1})
                        ->GetComponent<MeshRenderer>();
  // Deleting a material that is still in use must leave null in the renderer, not a dangling
  // pointer.
  temp.reset();
  EXPECT_EQ(r->sharedMaterial(), nullptr);
}

TEST_F(MaterialTest, LiveListFollowsActiveAndEnabled) {
  MeshRenderer* r = MakeCar("a");
  // Counting to exactly one also catches a renderer listed twice, for instance after being enabled
  // again.
  auto listed = [&] { return std::count(Renderer::Live().begin(), Renderer::Live().end(), r) == 1; };
  EXPECT_TRUE(listed());
  r->set_enabled(false);
  EXPECT_FALSE(listed());
  r->set_enabled(true);
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(listed());
  r->gameObject()->SetActive(true);
  EXPECT_TRUE(listed());
  GameObject::DestroyImmediate(r->gameObject());
  // The renderer is gone by now, so the list itself is examined: no null hole may remain, and it
  // must be empty because this was the test's one renderer.
  EXPECT_TRUE(std::none_of(Renderer::Live().begin(), Renderer::Live().end(), [](Renderer* x) { return x == nullptr; }));
  EXPECT_TRUE(Renderer::Live().empty());
}

TEST_F(MaterialTest, VersionChangesWithEveryWrite) {
  auto v = shared_.version();
  shared_.SetFloat("_GrayscaleIntensity", 1.f);
  EXPECT_GT(shared_.version(), v);
  // Taken afresh so that the second write has to raise the version by itself. The size of the step
  // is left open.
  v = shared_.version();
  shared_.SetVector("_Tiling", {2, 1, 0, 0});
  EXPECT_GT(shared_.version(), v);
}

TEST(MaterialJson, ReadsShaderAndProperties) {
  // This test has no fixture, so the game's shaders are registered here before the loader looks
  // one up by name.
  GameShaders::Register();
  auto m = Material::FromJson(nlohmann::json::parse(R"({"shader": "ParkingPattern", "renderQueue": 2100,
      "properties": {"_Color": [0.2, 0.2, 0.2], "_Tiling": [2, 1, 0, 0], "_BlendCoef": 1}})"),
                              "Materials/Lot.json");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader(), GameShaders::ParkingPattern());
  EXPECT_EQ(m->renderQueue, 2100);
  // Three numbers are enough for a colour; alpha then becomes 1.
  EXPECT_EQ(m->GetColor("_Color"), Color(0.2f, 0.2f, 0.2f, 1.f));
  EXPECT_EQ(m->GetVector("_Tiling"), Vector4(2, 1, 0, 0));
  EXPECT_FLOAT_EQ(m->GetFloat("_BlendCoef"), 1.f);
}

TEST(MaterialJson, BadFieldsAreNamedAndRejected) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each message holds the file, the path of the field and the reason. A colour of one number
  // fails like a string does, because its missing second component is no number.
  const Case cases[] = {
      {R"([1, 2])", "Materials/Bad.json: material: expected an object"},
      {R"({"shader": "Chrome"})", "Materials/Bad.json: shader: unknown shader kind \"Chrome\""},
      {R"({"renderQueue": "late"})", "Materials/Bad.json: renderQueue: expected an integer"},
      {R"({"properties": {"_Color": [1]}})", "Materials/Bad.json: properties._Color: expected a number"},
      {R"({"properties": {"_Color": "red"}})", "Materials/Bad.json: properties._Color: expected a number"},
  };
  for (const Case& c : cases) {
    std::string logged;
    // The listener captures a local of this loop pass by reference, so it must be removed before
    // the pass ends.
    int id = Debug::AddListener([&](LogType, const std::string& m) { logged = m; });
    // Silences the expected errors on stderr; the listener still receives them.
    Debug::SetStderrEnabled(false);
    auto m = Material::FromJson(nlohmann::json::parse(c.json), "Materials/Bad.json");
    Debug::SetStderrEnabled(true);
    Debug::RemoveListener(id);
    EXPECT_EQ(m, nullptr) << c.json;
    EXPECT_NE(logged.find(c.message), std::string::npos) << c.json << " logged: " << logged;
  }
}

}  // namespace
