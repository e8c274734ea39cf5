#pragma once
// The frame of the play field: the left, right and top walls the balls
// bounce off and the thin lines at the top and bottom of the field. At game
// over both lines break into debris that falls away; when the next game is
// prepared they are rebuilt from pieces that fly in and settle.
//
// A component on the stage's node; Create builds the walls and lines under
// it as the scene holds them. The core advances it once per frame.

#include <vector>

#include "engine/material.h"
#include "engine/node.h"
#include "engine/task.h"

namespace zintara::engine {
class Engine;
class QuadRenderer;
}  // namespace zintara::engine

namespace zintara::physics {
class World;
}

namespace zintara {

class BrickBreakEffect;

class Stage : public engine::Component {
 public:
  static constexpr float kLineThickness = 0.0125f;  // of the field width
  static constexpr float kTaskDuration = 1.5f, kFadeStart = 0.75f;
  static constexpr float kBreakSpread = 60.0f, kCreateSpread = 30.0f;  // degrees at the ends
  static constexpr float kAngleJitter = 15.0f;
  static constexpr float kBreakForce = 60.0f, kBreakForceJitter = 6.0f;
  static constexpr float kCreateDistance = 5.0f, kCreateDistanceJitter = 0.5f;

  // Builds a stage with its walls (solid, in the "Stage" layer), the hidden
  // bottom wall and finish line, and the two lines, under `parent`.
  // `engine` gives the frame time and the general random source.
  static Stage& Create(engine::Node& parent, physics::World& world, engine::Engine& engine);

  explicit Stage(engine::Engine& engine) : engine_(engine) {}

  void Initialize();
  // Returns every piece to the pool; the lines' state stays as it is. A
  // running line task stops (a rebuild shows its lines first).
  void Reset();
  // Sizes and places walls and lines for width W and builds the hidden pieces.
  void SetStageWidth(float stageWidth);
  void Direct_BreakLine();
  // Rebuilds the lines if they are broken; nothing otherwise.
  void Direct_CreateLine();
  void MoveNext();
  void MoveNext(float dt);

  // Width of one line piece and the number of pieces per line for width W.
  static float PieceWidth(float stageWidth);
  static int PieceCount(float stageWidth);
  // World x of piece i of a line for width W.
  static float PieceSlotX(float stageWidth, int i);
  // Direction (degrees) a piece at world x is thrown in a break, or comes
  // from in a rebuild: straight down in the middle, turned outwards towards
  // the ends, with `jitter` in [-1, 1] turning it by up to 15 degrees.
  static float BreakAngle(float x, float stageWidth, float jitter);
  static float CreateAngle(float x, float stageWidth, float jitter);

  float stageWidth() const { return _stageWidth; }
  bool isLineBroken() const { return _isLineBroken; }
  bool IsDirecting() const { return _thread_Direct.valid(); }
  engine::Node& transform() const { return node(); }
  engine::Node& wall_Left() const { return *_wall_Left; }
  engine::Node& wall_Right() const { return *_wall_Right; }
  engine::Node& wall_Top() const { return *_wall_Top; }
  engine::Node& wall_Bottom() const { return *_wall_Bottom; }
  engine::Node& finishLine() const { return *_finishLine; }
  engine::QuadRenderer& renderer_Line_Top() const { return *_renderer_Line_Top; }
  engine::QuadRenderer& renderer_Line_Bottom() const { return *_renderer_Line_Bottom; }
  const std::vector<BrickBreakEffect*>& breakEffect_Top_List() const {
    return _breakEffect_Top_List;
  }
  const std::vector<BrickBreakEffect*>& breakEffect_Bottom_List() const {
    return _breakEffect_Bottom_List;
  }

 private:
  engine::Task Thread_BreakLine(engine::MaterialPtr model, engine::MaterialPtr shadow);
  engine::Task Thread_CreateLine(engine::MaterialPtr model, engine::MaterialPtr shadow);
  // Both lists, top piece i before bottom piece i.
  std::vector<BrickBreakEffect*> AllPieces() const;
  void ReturnPieces();
  void SetLinesShown(bool shown);
  float Jitter();

  engine::Engine& engine_;
  engine::Node* _wall_Left = nullptr;
  engine::Node* _wall_Right = nullptr;
  engine::Node* _wall_Top = nullptr;
  engine::Node* _wall_Bottom = nullptr;
  engine::Node* _finishLine = nullptr;
  engine::QuadRenderer* _renderer_Line_Top = nullptr;
  engine::QuadRenderer* _renderer_Line_Bottom = nullptr;
  float _stageWidth = 0;
  std::vector<BrickBreakEffect*> _breakEffect_Top_List;
  std::vector<BrickBreakEffect*> _breakEffect_Bottom_List;
  engine::Task _thread_Direct;
  bool _isLineBroken = false;
};

}  // namespace zintara
