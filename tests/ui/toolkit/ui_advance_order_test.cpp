// The GUI root's advance: only the components registered with it move, in
// the order a walk of its tree meets them, and components that are added,
// disabled, enabled again, moved or destroyed during a pass move exactly
// when they should.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "ui/toolkit/tween.h"
#include "ui/toolkit/ui_advancing.h"
#include "ui/toolkit/ui_root.h"

namespace zintara::ui {
namespace {

using Log = std::vector<std::string>;

// Writes its name when it moves and then runs its action, once.
class Probe : public engine::Component, public UIAdvancing {
 public:
  Probe(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void ui_advance(float, float) override {
    log_.push_back(name_);
    if (auto act = std::exchange(action, nullptr)) act();
  }
  std::function<void()> action;

 protected:
  void on_active_changed(bool) override { sync_advancing(*this); }
  void on_hierarchy_changed() override { sync_advancing(*this); }

 private:
  Log& log_;
  std::string name_;
};

struct Gui {
  engine::Node holder{"Holder"};
  UIRoot& root = UIRoot::create(holder);
  Log log;

  Probe& probe(engine::Node& n, std::string name) { return n.add_component<Probe>(log, name); }
  Log frame() {
    log.clear();
    root.advance(1.0f / 60, 1.0f / 60);
    return log;
  }
};

TEST(GuiAdvance, FollowsTheTreeNotTheOrderOfRegistration) {
  Gui g;
  engine::Node& a = g.root.node().create_child("A");
  engine::Node& b = g.root.node().create_child("B");
  engine::Node& a1 = a.create_child("A1");
  g.probe(b, "b");
  g.probe(a1, "a1");
  g.probe(a, "a");
  g.probe(g.root.node(), "root");
  g.probe(a, "a-second");  // same node: the order the components were added
  EXPECT_EQ(g.frame(), (Log{"root", "a", "a-second", "a1", "b"}));

  // A node moved under another parent goes after its new siblings.
  a.set_parent(&b);
  EXPECT_EQ(g.frame(), (Log{"root", "b", "a", "a-second", "a1"}));
  EXPECT_EQ(g.root.advancing_count(), 5u);
}

TEST(GuiAdvance, RegistersOnlyWhatIsActiveUnderThisRoot) {
  Gui g;
  engine::Node& panel = g.root.node().create_child("Panel");
  engine::Node& item = panel.create_child("Item");
  g.probe(item, "item");
  auto& tween = item.add_component<TweenAlpha>();
  EXPECT_EQ(g.root.advancing_count(), 2u);
  EXPECT_EQ(tween.advancing_root(), &g.root);

  panel.set_active(false);  // an ancestor going inactive takes both out
  EXPECT_EQ(g.root.advancing_count(), 0u);
  EXPECT_EQ(g.frame(), Log{});
  panel.set_active(true);
  EXPECT_EQ(g.root.advancing_count(), 2u);
  EXPECT_EQ(g.frame(), Log{"item"});

  // Moved out of the GUI, into a tree without a root, and back.
  engine::Node elsewhere{"Elsewhere"};
  engine::Node& parked = elsewhere.create_child("Parked");
  panel.set_parent(&parked);
  EXPECT_EQ(g.root.advancing_count(), 0u);
  EXPECT_EQ(tween.advancing_root(), nullptr);
  EXPECT_EQ(g.frame(), Log{});
  panel.set_parent(&g.root.node());
  EXPECT_EQ(g.frame(), Log{"item"});

  // Under a second root, it belongs to that one alone.
  engine::Node other_holder{"Other"};
  UIRoot& other = UIRoot::create(other_holder);
  panel.set_parent(&other.node());
  EXPECT_EQ(g.root.advancing_count(), 0u);
  EXPECT_EQ(other.advancing_count(), 2u);
  EXPECT_EQ(g.frame(), Log{});

  item.destroy();
  EXPECT_EQ(other.advancing_count(), 0u);
}

TEST(GuiAdvance, ChangesDuringAPassTakeEffectWhenTheyShould) {
  Gui g;
  engine::Node& first = g.root.node().create_child("First");
  engine::Node& added_node = g.root.node().create_child("Added");
  engine::Node& toggled = g.root.node().create_child("Toggled");
  engine::Node& flickered = g.root.node().create_child("Flickered");
  engine::Node& doomed = g.root.node().create_child("Doomed");
  engine::Node& asleep = g.root.node().create_child("Asleep");
  Probe& p = g.probe(first, "first");
  g.probe(toggled, "toggled");
  g.probe(flickered, "flickered");
  g.probe(doomed, "doomed");
  g.probe(asleep, "asleep");
  asleep.set_active(false);

  // Before the others' turn: one is added (moves from the next frame), one
  // disabled (skipped), one disabled and enabled again (still moves), one
  // destroyed (skipped), one enabled (moves from the next frame).
  p.action = [&] {
    g.probe(added_node, "added");
    toggled.set_active(false);
    flickered.set_active(false);
    flickered.set_active(true);
    doomed.destroy();
    asleep.set_active(true);
  };
  EXPECT_EQ(g.frame(), (Log{"first", "flickered"}));
  EXPECT_EQ(g.frame(), (Log{"first", "added", "flickered", "asleep"}));

  toggled.set_active(true);
  EXPECT_EQ(g.frame(), (Log{"first", "added", "toggled", "flickered", "asleep"}));

  // A component that removes itself mid-pass, then one behind it.
  p.action = [&] { first.destroy(); };
  EXPECT_EQ(g.frame(), (Log{"first", "added", "toggled", "flickered", "asleep"}));
  EXPECT_EQ(g.frame(), (Log{"added", "toggled", "flickered", "asleep"}));
  EXPECT_EQ(g.root.advancing_count(), 4u);
}

}  // namespace
}  // namespace zintara::ui
