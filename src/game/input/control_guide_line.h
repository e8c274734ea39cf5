#pragma once
// The aim guide shown while the player drags: the drag line under the
// finger, the shot line from the launch point along the aim, an arrow at
// the launch point and, with the contact-point setting on, a ghost ball
// where the first ball would touch a brick or a wall.
//
// A component on the guide's node. Initialize builds the pieces under it
// (each piece a node, its mesh a child placed in front of the field) and
// hides them. The line meshes sit at local x 0.5 inside their line nodes,
// so a line node's x scale is the line's length from its origin.
//
// Materials are the material holder's guide materials, shared: the guide
// sets the shot line's, ghost ball's and arrow's colour to the guide colour
// of the current power mode on every SetShootInfo, and scrolls the two line
// materials' texture offsets once per frame. A line or arrow material
// without a picture gets the guide's own (a dotted row, an arrow head, a
// soft-edged shaft), so
// give the holder's sources a texture before its Initialize to change them.
//
// The aim, from the drag direction c in [0, 360): c inside 10..170 is kept;
// below 10 aims at 10; above 170 up to 270 (straight down) aims at 170;
// beyond 270 aims at 10: a drag below the horizontal aims at the nearer
// side limit.
//
// The ghost ball comes from a circle cast of the ball radius from the launch
// point along the aim against "Brick" and "Stage"; the shot line's length
// from the same cast against "Stage" alone (up to 54 each; a miss is
// logged as a warning).

#include "engine/listener_handle.h"
#include "engine/material.h"
#include "engine/node.h"
#include "game/field/in_game_state.h"

namespace zintara::engine {
class Engine;
class DiscRenderer;
class QuadRenderer;
class SpriteRenderer;
}  // namespace zintara::engine

namespace zintara::physics {
class World;
}

namespace zintara {

class ScrollingLineRenderer;

class ControlGuideLine : public engine::Component {
 public:
  static constexpr float kAimAngleMin = 10, kAimAngleMax = 170;
  static constexpr float kProbeRadius = InGameState::BallRadius();
  static constexpr float kProbeDistance = 3.0f * InGameState::CurrentStageWidth();  // 54
  static constexpr float kTextureDensity = 2.5f;  // repeats per unit of line length
  static constexpr float kScrollSpeed = 2.5f;     // texture units per second
  // Width of the line meshes: one repeat (0.4 units) of the dotted picture
  // over this width keeps its dots round.
  static constexpr float kLineWidth = 0.24f;
  static constexpr float kLineDepth = -0.55f, kBallDepth = -0.7f, kArrowDepth = -0.6f;
  static constexpr float kBallDiameter = 2 * InGameState::BallRadius();
  // A quarter of the stage width long, a ball radius wide.
  static constexpr float kArrowShaftLength = 0.25f * InGameState::CurrentStageWidth();
  static constexpr float kArrowShaftWidth = InGameState::BallRadius();
  static constexpr float kArrowHeadSize = 2 * InGameState::BallRadius();

  ControlGuideLine(engine::Engine& engine, physics::World& world);
  ~ControlGuideLine() override;

  // Builds the pieces, takes the materials and hides everything; the
  // per-frame scroll runs from then on. Once only.
  void Initialize();
  // Shows and lays out the guide. World positions; `ballPosition` is the
  // launch point; `isSnaped` when the drag began on the launch ball (then
  // `touchStartPosition` is the launch point itself).
  void SetShootInfo(engine::Vec3 touchStartPosition, engine::Vec3 touchCurrentPosition,
                    engine::Vec3 ballPosition, bool isSnaped);
  // Hides the drag line, the shot line, the ghost ball and the arrow.
  void SetOff();
  // The per-frame scroll of the line textures, by this frame's game time.
  void MoveNext();
  void MoveNext(float dt);

  // The aim for a drag direction in [0, 360).
  static float AimAngle(float dragAngle);

  bool initialized() const { return _transform_TouchLine != nullptr; }
  engine::Node& transform_TouchLine() const { return *_transform_TouchLine; }
  ScrollingLineRenderer& renderer_TouchLine() const { return *_renderer_TouchLine; }
  engine::Node& transform_ShootLine() const { return *_transform_ShootLine; }
  ScrollingLineRenderer& renderer_ShootLine() const { return *_renderer_ShootLine; }
  engine::Node& transform_Ball() const { return *_transform_Ball; }
  engine::DiscRenderer& renderer_Ball() const { return *_renderer_Ball; }
  engine::Node& transform_ShootArrow() const { return *_transform_ShootArrow; }
  engine::SpriteRenderer& renderer_ShootArrow() const { return *_renderer_ShootArrow; }
  engine::QuadRenderer& renderer_ShootArrowLine() const { return *_renderer_ShootArrowLine; }
  engine::Vec2 tiling_1() const { return _tiling_1; }
  engine::Vec2 textureOffset_1() const { return _textureOffset_1; }
  engine::Vec2 tiling_2() const { return _tiling_2; }
  engine::Vec2 textureOffset_2() const { return _textureOffset_2; }

 private:
  void Hide();

  engine::Engine& engine_;
  physics::World& world_;
  engine::ListenerHandle frame_hook_;

  engine::Node* _transform_TouchLine = nullptr;
  ScrollingLineRenderer* _renderer_TouchLine = nullptr;
  engine::Node* _transform_ShootLine = nullptr;
  ScrollingLineRenderer* _renderer_ShootLine = nullptr;
  engine::Node* _transform_Ball = nullptr;
  engine::DiscRenderer* _renderer_Ball = nullptr;
  engine::Node* _transform_ShootArrow = nullptr;
  engine::SpriteRenderer* _renderer_ShootArrow = nullptr;
  engine::QuadRenderer* _renderer_ShootArrowLine = nullptr;
  engine::Vec2 _tiling_1{1, 1}, _textureOffset_1{0, 0};
  engine::Vec2 _tiling_2{1, 1}, _textureOffset_2{0, 0};
};

}  // namespace zintara
