/*
 * Checks a per-type list of live components that each one joins in its constructor and leaves in
 * its destructor. Inactive entries are passed over but stay listed, while destroyed ones drop out.
 */
#include "engine/core/instance_list.h"

#include "engine_fixture.h"

using namespace engine;

namespace {
class Listed : public MonoBehaviour {
 public:
  Listed() { InstanceList<Listed>::Add(this); }
  ~Listed() override { InstanceList<Listed>::Remove(this); }
};

using InstanceListTest = EngineTest;

TEST_F(InstanceListTest, FirstActiveSkipsTheHiddenAndForgetsTheDestroyed) {
  Listed* hidden = GameObject::Create("Hidden")->AddComponent<Listed>();
  Listed* dying = GameObject::Create("Dying")->AddComponent<Listed>();
  Listed* shown = GameObject::Create("Shown")->AddComponent<Listed>();
  EXPECT_EQ(InstanceList<Listed>::FirstActive(), hidden);  // the first made wins

  hidden->gameObject()->SetActive(false);
  GameObject::Destroy(dying->gameObject());  // still there until the end of the frame
  EXPECT_EQ(InstanceList<Listed>::FirstActive(), dying);
  Engine::Frame();
  EXPECT_EQ(InstanceList<Listed>::FirstActive(), shown);
  // The hidden one still counts here, so the two are hidden and shown.
  EXPECT_EQ(InstanceList<Listed>::All().size(), 2u);

  GameObject::DestroyImmediate(shown);  // the component alone
  EXPECT_EQ(InstanceList<Listed>::FirstActive(), nullptr);
  // The hidden component is still listed until the reset destroys it and its destructor runs.
  Engine::Reset();
  EXPECT_TRUE(InstanceList<Listed>::All().empty());
}
}  // namespace
