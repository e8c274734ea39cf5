/*
 * Keeps the scene tree: ownership, active state, component callbacks and world matrices that are
 * computed on demand. A pose change clears the kept matrices and tells listening components, while
 * flags and listener counts let it skip subtrees with neither. Reads walk the parents, store the
 * result and mark the path upwards so that later changes can find it. Any code that alters the
 * tree must keep those flags and counts right, or matrices go stale and listeners are missed.
 */
#include "engine/node.h"

#include <algorithm>
#include <atomic>

namespace zintara::engine {

namespace {
// Atomic, so nodes made on different threads still get distinct numbers.
std::uint64_t next_serial() {
  // Only an ordering key for drawing; nothing depends on its absolute value.
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)), serial_(next_serial()) {}

// Reached only when a component does not override it. It changes a flag and counts but not the
// component list, so the loop in notify_transform that calls it stays valid.
void Component::on_transform_changed() {
  node_->stop_transform_events(*this);
}

Node::~Node() {
  // Children go first, while parent_ still leads them to the engine they must leave. The
  // components then all hear of leaving before the first of them is destroyed.
  children_.clear();
  if (Engine* e = scene_engine())
    for (auto& c : components_) c->on_scene_left(*e);
  components_.clear();
}

// Only the scene's root stores the engine, so the whole parent chain is climbed and a reparented
// subtree needs no update of its own.
Engine* Node::scene_engine() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->owning_engine_;
}

void Node::moved_between_scenes(Engine* from, Engine* to) {
  if (from)
    for (auto& c : components_) c->on_scene_left(*from);
  if (to)
    for (auto& c : components_) c->on_scene_entered(*to);
  for (auto& ch : children_) ch->moved_between_scenes(from, to);
}

Node& Node::create_child(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  child->parent_ = this;
  // Copied here because later updates arrive only when the parent's state changes.
  child->parent_active_ = active_in_hierarchy();
  Node& ref = *child;
  children_.push_back(std::move(child));
  return ref;
}

void Node::set_parent(Node* new_parent) {
  if (new_parent == parent_) return;
  // Starts at new_parent itself, so making a node its own parent is refused too.
  for (Node* p = new_parent; p; p = p->parent_)
    if (p == this) return;              // would make a cycle
  if (!parent_ || !new_parent) return;  // roots are owned outside the tree
  bool was_active = active_in_hierarchy();
  Engine* old_engine = scene_engine();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  // Ownership is taken out before the erase; otherwise erasing the slot would delete this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  const std::int64_t listeners = subtree_listeners_;
  // The subtree's listeners leave the old ancestors' counts and join the new ones. With 3
  // listeners, an ancestor common to both places loses 3 and gains 3.
  parent_->count_listeners_up(-listeners);
  parent_ = new_parent;
  new_parent->children_.push_back(std::move(self));
  new_parent->count_listeners_up(listeners);
  // Nothing kept from the old parent may be read by the calls below.
  invalidate_kept();
  if (Engine* new_engine = scene_engine(); new_engine != old_engine)
    moved_between_scenes(old_engine, new_engine);
  parent_active_ = new_parent->active_in_hierarchy();
  bool now_active = active_in_hierarchy();
  // Only a net change is announced. If the state is equal, the descendants' copies are already
  // right.
  if (was_active != now_active) {
    for (auto& c : components_) c->on_active_changed(now_active);
    for (auto& ch : children_) ch->propagate_active(now_active);
  }
  notify_hierarchy();
  notify_transform();
}

void Node::notify_hierarchy() {
  for (auto& c : components_) c->on_hierarchy_changed();
  for (auto& ch : children_) ch->notify_hierarchy();
}

void Node::destroy() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  if (it == siblings.end()) return;
  // The destructor does not correct the ancestors' counts, so it is done first. The cast precedes
  // the minus because negating an unsigned 2 would give 4294967294.
  parent_->count_listeners_up(-static_cast<std::int64_t>(subtree_listeners_));
  siblings.erase(it);  // deletes this
}

Node* Node::find(std::string_view child_name) const {
  for (auto& ch : children_)
    if (ch->name_ == child_name) return ch.get();
  return nullptr;
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

void Node::set_active(bool active) {
  if (active == active_self_) return;
  bool was = active_in_hierarchy();
  active_self_ = active;
  bool now = active_in_hierarchy();
  // Under an inactive parent only the node's own flag changes, and no component is told.
  if (was == now) return;
  for (auto& c : components_) c->on_active_changed(now);
  for (auto& ch : children_) ch->propagate_active(now);
}

void Node::propagate_active(bool parent_active) {
  bool was = active_in_hierarchy();
  parent_active_ = parent_active;
  bool now = active_in_hierarchy();
  // A node switched off by itself stops the walk here: everything below it already counts as
  // inactive.
  if (was == now) return;
  for (auto& c : components_) c->on_active_changed(now);
  for (auto& ch : children_) ch->propagate_active(now);
}

void Node::set_local_position(Vec3 p) {
  local_position_ = p;
  notify_transform();
}

void Node::set_local_rotation(float degrees) {
  local_rotation_ = degrees;
  notify_transform();
}

void Node::set_local_scale(Vec3 s) {
  local_scale_ = s;
  notify_transform();
}

void Node::notify_transform() {
  world_matrix_valid_ = world_from_root_valid_ = false;
  // Read before the flags are reset and the listeners run, since both change what it depends on. A
  // subtree count above the node's own count means someone below is listening.
  const bool walk_children = child_kept_ || subtree_listeners_ > transform_listeners_;
  // Before the calls: a listener that reads a matrix sets them again.
  none_kept_below_ = true;
  child_kept_ = false;
  if (transform_listeners_ > 0)
    for (auto& c : components_)
      if (c->transform_events_) c->on_transform_changed();
  if (walk_children)
    for (auto& ch : children_)
      if (!ch->none_kept_below_ || ch->subtree_listeners_ > 0) ch->notify_transform();
}

void Node::invalidate_kept() {
  if (none_kept_below_) return;
  world_matrix_valid_ = world_from_root_valid_ = false;
  none_kept_below_ = true;
  const bool walk_children = child_kept_;
  child_kept_ = false;
  if (walk_children)
    for (auto& ch : children_) ch->invalidate_kept();
}

void Node::note_kept() const {
  // Stops at the first node already marked, because its ancestors were marked with it. The marks
  // let a change far above reach this matrix even when the nodes between keep none.
  for (const Node* n = this; n->none_kept_below_; n = n->parent_) {
    n->none_kept_below_ = false;
    if (!n->parent_) return;
    n->parent_->child_kept_ = true;
  }
}

void Node::count_listeners_up(std::int64_t delta) {
  for (Node* n = this; n; n = n->parent_)
    n->subtree_listeners_ = static_cast<std::uint32_t>(n->subtree_listeners_ + delta);
}

void Node::stop_transform_events(Component& c) {
  // Guards against counting the same component out twice.
  if (!c.transform_events_) return;
  c.transform_events_ = false;
  --transform_listeners_;
  count_listeners_up(-1);
}

Affine2 Node::world_matrix() const {
  refresh_world();
  return world_matrix_;
}

void Node::refresh_world() const {
  if (world_matrix_valid_) return;
  Affine2 m = local_matrix();
  float z = local_position_.z;
  // For a node N under A under root R this forms R * (A * N), while kept_from_root forms (R * A) *
  // N. Only this node's result is stored.
  for (const Node* p = parent_; p; p = p->parent_) {
    m = p->local_matrix() * m;
    z += p->local_position_.z;
  }
  world_matrix_ = m;
  world_z_ = z;
  world_matrix_valid_ = true;
  note_kept();
}

const Affine2& Node::kept_from_root() const {
  if (!world_from_root_valid_) {
    // The recursion also stores each ancestor's matrix, so siblings asked later reuse their
    // parent's.
    world_from_root_ = (parent_ ? parent_->kept_from_root() : Affine2{}) * local_matrix();
    world_from_root_valid_ = true;
    note_kept();
  }
  return world_from_root_;
}

Affine2 Node::world_from_root() const {
  return kept_from_root();
}

Vec2 Node::origin_from_root() const {
  // The translation of the product world_from_root() forms, term for term.
  if (world_from_root_valid_) return {world_from_root_.tx, world_from_root_.ty};
  return (parent_ ? parent_->kept_from_root() : Affine2{}).apply(local_position_.xy());
}

float Node::world_z() const {
  refresh_world();
  return world_z_;
}

Vec3 Node::position() const {
  refresh_world();
  return {world_matrix_.tx, world_matrix_.ty, world_z_};
}

void Node::set_position(Vec3 world) {
  Vec2 local = world.xy();
  float z = world.z;
  if (parent_) {
    // Undoes the parent's transform: with the parent at (10, 0) and scale 2, world (14, 0) becomes
    // local (2, 0). For a parent scaled to nearly zero, inverse() returns the identity and the
    // world point is used unchanged. Depth is only added up the tree, so it is subtracted.
    local = parent_->world_matrix().inverse().apply(world.xy());
    z -= parent_->world_z();
  }
  set_local_position(Vec3{local, z});
}

float Node::rotation() const {
  return world_matrix().rotation_deg();
}

void Node::set_rotation(float world_degrees) {
  float parent_rot = parent_ ? parent_->rotation() : 0.0f;
  // A parent turned by 30 degrees and a wanted 90 give a local 60.
  set_local_rotation(world_degrees - parent_rot);
}

void Node::attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  Component& added = *c;
  // Components start out counted as listeners; one that does not override the event drops out at
  // its first call.
  if (added.transform_events_) {
    ++transform_listeners_;
    count_listeners_up(1);
  }
  // The component is in the list before its callbacks run, so they can already find it through the
  // node.
  components_.push_back(std::move(c));
  if (Engine* e = scene_engine()) added.on_scene_entered(*e);
  added.on_hierarchy_changed();
}

}  // namespace zintara::engine
