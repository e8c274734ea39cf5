#pragma once
// The scene graph: a tree of named nodes with transforms and active flags.
// A node owns its children and its components; reparenting moves ownership.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace zintara::engine {

class Node;
class Engine;
class Renderer;

// Behaviour attached to a node (renderers, colliders, game objects).
class Component {
 public:
  virtual ~Component() = default;
  Node& node() const { return *node_; }
  // This component as a renderer, or null; without a cast.
  Renderer* as_renderer() const { return renderer_; }

 protected:
  // The component came into the engine's scene (added under it, or its node
  // moved in) or is leaving it (destroyed, or its node moved out). Components
  // join the engine's lists here instead of being searched for each frame.
  virtual void on_scene_entered(Engine& /*engine*/) {}
  virtual void on_scene_left(Engine& /*engine*/) {}
  // Called when the owning node's active-in-hierarchy state changes.
  virtual void on_active_changed(bool /*active*/) {}
  // Called once the component is on its node, and after its node (or an
  // ancestor) moved under another parent: what is above it may have changed.
  virtual void on_hierarchy_changed() {}
  // Called after the node's world transform may have changed by a direct write.
  // Renderers get none: they read their matrix when they advance or draw.
  // The base does nothing and takes the component off the calls: a component
  // listens by overriding it.
  virtual void on_transform_changed();

 private:
  friend class Node;
  friend class Renderer;
  Node* node_ = nullptr;
  Renderer* renderer_ = nullptr;
  bool transform_events_ = true;
};

class Node {
 public:
  explicit Node(std::string name = {});
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  // Creation order; the renderer's tie-break after depth.
  std::uint64_t serial() const { return serial_; }

  // --- hierarchy
  Node* parent() const { return parent_; }
  Node& create_child(std::string name = {});
  // Moves this node (and ownership of it) under `new_parent`. The local
  // transform is kept, as engines do when reparenting without world-stay.
  void set_parent(Node* new_parent);
  // Detaches and destroys this node if it has a parent.
  void destroy();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child(std::size_t i) const { return children_[i].get(); }
  Node* find(std::string_view child_name) const;
  // Roots are owned by whoever made them (the scene, a test).
  Node& root();
  // The engine whose scene holds this node, or null (a root of its own).
  Engine* scene_engine() const;

  // --- active flags
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_self_ && (!parent_ || parent_active_); }
  void set_active(bool active);

  // --- local transform
  Vec3 local_position() const { return local_position_; }
  float local_rotation() const { return local_rotation_; }  // z, degrees
  Vec3 local_scale() const { return local_scale_; }
  void set_local_position(Vec3 p);
  void set_local_position(Vec2 p) { set_local_position(Vec3{p, local_position_.z}); }
  void set_local_rotation(float degrees);
  void set_local_scale(Vec3 s);
  void set_local_scale(float s) { set_local_scale(Vec3{s, s, s}); }

  // --- world transform (derived; both kept until this node or one above it
  // changes its pose or parent)
  // Multiplied from the node up to the root.
  Affine2 world_matrix() const;
  // Multiplied from the root down, the order of walk_active; the two orders
  // round differently.
  Affine2 world_from_root() const;
  float world_z() const;
  // The node's origin as world_from_root() places it, bit for bit, without
  // keeping this node's matrix (a point that moves every frame needs no more).
  Vec2 origin_from_root() const;
  Vec3 position() const;  // world
  void set_position(Vec3 world);
  void set_position(Vec2 world) { set_position(Vec3{world, world_z()}); }
  float rotation() const;  // world z rotation, degrees
  void set_rotation(float world_degrees);
  Vec2 lossy_scale() const { return world_matrix().scale(); }
  Vec2 transform_point(Vec2 local) const { return world_matrix().apply(local); }
  Vec2 inverse_transform_point(Vec2 world) const { return world_matrix().inverse().apply(world); }

  // --- components
  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* get_component_in_children() const {
    if (auto* t = get_component<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->get_component_in_children<T>()) return t;
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->get_components_in_children(out);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits the active subtree, parents before children, with each world matrix.
  template <class F>
  void walk_active(F&& visit, const Affine2& parent_matrix = {}, float parent_z = 0) const {
    if (!active_self_) return;
    Affine2 m = parent_matrix * local_matrix();
    float z = parent_z + local_position_.z;
    visit(*this, m, z);
    for (auto& ch : children_) ch->walk_active(visit, m, z);
  }

  Affine2 local_matrix() const {
    return Affine2::trs(local_position_.xy(), local_rotation_, {local_scale_.x, local_scale_.y});
  }

 private:
  friend class Engine;
  friend class Component;
  void attach(std::unique_ptr<Component> c);
  // Tells the subtree's components that it left `from` and entered `to`.
  void moved_between_scenes(Engine* from, Engine* to);
  void propagate_active(bool parent_active);
  void notify_hierarchy();
  void notify_transform();
  // Marks every kept matrix at and below this node stale, calling no one.
  void invalidate_kept();
  // Brings world_matrix_ and world_z_ up to date.
  void refresh_world() const;
  const Affine2& kept_from_root() const;
  // A kept matrix at this node became valid: it and its ancestors hold one
  // at or below them.
  void note_kept() const;
  // Adds `delta` transform listeners to this node's subtree count and its ancestors'.
  void count_listeners_up(std::int64_t delta);
  void stop_transform_events(Component& c);

  // What a move, a matrix walk and a transform event read, first and
  // together: a volley moves and walks many nodes between two physics steps.
  Node* parent_ = nullptr;
  Vec3 local_position_{};
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
  mutable Affine2 world_from_root_{};
  mutable bool world_matrix_valid_ = false, world_from_root_valid_ = false;
  // True only while neither this node nor any below it keeps a valid matrix.
  mutable bool none_kept_below_ = true;
  // False only while no child keeps one at or below it (true may be stale).
  mutable bool child_kept_ = false;
  // Components told of transform changes; a node with none skips its list.
  std::uint32_t transform_listeners_ = 0;
  // Of this node and all below it: a transform event skips a subtree with no
  // listener and no kept matrix.
  std::uint32_t subtree_listeners_ = 0;
  bool active_self_ = true;
  bool parent_active_ = true;  // active_in_hierarchy of the parent
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Node>> children_;
  mutable float world_z_ = 0;
  mutable Affine2 world_matrix_{};
  Engine* owning_engine_ = nullptr;  // on the engine's scene root only
  std::string name_;
  std::uint64_t serial_;
};

}  // namespace zintara::engine
