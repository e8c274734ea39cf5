#pragma once
// The empty play field shown until the game is assembled on top of the
// engine: the field's background with its top and bottom lines, framed so
// the field's width fits the screen.

namespace zintara {

namespace engine {
class Engine;
class Camera;
class Node;
}  // namespace engine

class FieldBackdrop {
 public:
  explicit FieldBackdrop(engine::Engine& engine);
  ~FieldBackdrop();
  FieldBackdrop(const FieldBackdrop&) = delete;
  FieldBackdrop& operator=(const FieldBackdrop&) = delete;

  engine::Camera& camera() { return *camera_; }

 private:
  void fit();

  engine::Engine& engine_;
  engine::Node* root_ = nullptr;
  engine::Camera* camera_ = nullptr;
  unsigned long long fit_listener_ = 0;
};

}  // namespace zintara
