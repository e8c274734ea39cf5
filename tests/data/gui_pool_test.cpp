/*
 * Checks the pool that lends GUI components to other nodes and takes them back. GetObject moves
 * the first waiting object of the asked type under the given parent, and makes a new one only if
 * none is waiting and the type has a template. PutObject moves the object back under the pool's
 * node. The calls are static and reach the pool through ObjectPool_GUI::_instance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/font_holder.h"
#include "data/object_pool_gui_imp.h"
#include "engine/node.h"
#include "engine/renderers.h"

namespace zintara {
namespace {

// A type the pool has no template for, so it can be handed out only after one was put in.
struct Badge : engine::Component {};

class GuiPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fonts come first, because the labels made while the pool initializes take their font
    // from FontHolder.
    fonts.Initialize(Language::English);
    pool_node = &scene.create_child("ObjectPool_GUI");
    pool = &pool_node->add_component<ObjectPool_GUI_Imp>();
    pool->Initialize();
  }

  // Declared before scene and therefore destroyed after it, so the holder outlives the labels in
  // the tree.
  FontHolder fonts;
  engine::Node scene{"Scene"};
  engine::Node* pool_node = nullptr;
  ObjectPool_GUI_Imp* pool = nullptr;
};

TEST_F(GuiPoolTest, StartsWithThirtyLabelsInTheCurrentFont) {
  EXPECT_EQ(ObjectPool_GUI::_instance, pool);
  EXPECT_EQ(ObjectPool_GUI::StandByCount(), 30u);
  ASSERT_EQ(pool_node->child_count(), 30u);
  for (const auto& child : pool_node->children()) {
    auto* label = child->get_component<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font, FontHolder::GetFont());
    EXPECT_FALSE(child->active_self());
  }
}

TEST_F(GuiPoolTest, TakesTheFirstObjectWithTheTypeAndMakesMoreFromTheTemplate) {
  engine::Node& panel = scene.create_child("Panel");
  std::vector<engine::TextLabel*> labels;
  for (int i = 0; i < 30; ++i)
    labels.push_back(ObjectPool_GUI::GetObject<engine::TextLabel>(panel));
  // A badge at the front of the list, then the labels behind it.
  auto& badge = panel.create_child("Badge").add_component<Badge>();
  ObjectPool_GUI::PutObject(&badge);
  for (auto* label : labels) ObjectPool_GUI::PutObject(label);
  EXPECT_EQ(ObjectPool_GUI::StandByCount(), 31u);

  // The label returned first is the first to come out again, even with the badge ahead of it in
  // the list.
  EXPECT_EQ(ObjectPool_GUI::GetObject<engine::TextLabel>(panel), labels.front());
  EXPECT_EQ(badge.node().parent(), pool_node);  // skipped, still standing by
  for (int i = 0; i < 30; ++i) {                // 29 standing by, then one new from the template
    engine::TextLabel* label = ObjectPool_GUI::GetObject<engine::TextLabel>(panel);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->node().parent(), &panel);
    // Objects are handed out inactive, and the caller has to activate them.
    EXPECT_FALSE(label->node().active_self());
    EXPECT_EQ(label->font, FontHolder::GetFont());
  }
  // What remains is the badge: 31 waiting, less the label taken before the loop and the 29 taken
  // in it.
  EXPECT_EQ(ObjectPool_GUI::StandByCount(), 1u);
  EXPECT_EQ(panel.child_count(), 31u);

  EXPECT_EQ(ObjectPool_GUI::GetObject<Badge>(panel), &badge);
  EXPECT_EQ(ObjectPool_GUI::GetObject<Badge>(panel), nullptr);  // none left, no template
}

TEST_F(GuiPoolTest, ReturningTwiceKeepsOneEntry) {
  engine::Node& panel = scene.create_child("Panel");
  engine::TextLabel* label = ObjectPool_GUI::GetObject<engine::TextLabel>(panel);
  label->node().set_local_scale(3.0f);
  ObjectPool_GUI::PutObject(label);
  ObjectPool_GUI::PutObject(label);
  ObjectPool_GUI::PutObject(nullptr);
  // Taking one label left 29 and the first return made it 30; the second return and the null add
  // nothing.
  EXPECT_EQ(ObjectPool_GUI::StandByCount(), 30u);
  EXPECT_EQ(label->node().parent(), pool_node);
  EXPECT_EQ(panel.child_count(), 0u);
}

}  // namespace
}  // namespace zintara
