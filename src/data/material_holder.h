#pragma once
// The coloured materials of the play field, each a new copy of one of a few
// source materials with one colour of the palette set.
//
// The sources start as plain white materials; the scene assembly may give
// them textures (smooth discs, trail strips) before Initialize. Every
// Initialize makes every material anew from the current palette, so after a
// switch to dark mode objects keep their old materials until they assign the
// new ones. One holder exists at a time, reached through
// `MaterialHolder::_instance`; the static getters read the current set (null
// before the first Initialize).

#include "engine/material.h"

namespace zintara {

class MaterialHolder {
 public:
  static MaterialHolder* _instance;

  MaterialHolder();
  ~MaterialHolder();
  MaterialHolder(const MaterialHolder&) = delete;
  MaterialHolder& operator=(const MaterialHolder&) = delete;

  // Makes this the holder and makes all materials from ColorSet.
  void Initialize();

  engine::MaterialPtr _source_Line;
  engine::MaterialPtr _source_Ball;
  engine::MaterialPtr _source_BallTrail;
  engine::MaterialPtr _source_Brick;
  engine::MaterialPtr _source_AlphaQuad;
  engine::MaterialPtr _source_PickUpOuter;
  engine::MaterialPtr _source_Arrow;
  engine::MaterialPtr _source_TouchGuideLine;

  static const engine::MaterialPtr& Material_Line();
  static const engine::MaterialPtr& Material_Arrow();
  static const engine::MaterialPtr& Material_ArrowLine();
  static const engine::MaterialPtr& Material_ShootDirectionLine();
  static const engine::MaterialPtr& Material_CollisionGuideBall();
  static const engine::MaterialPtr& Material_TouchGuideLine();
  static const engine::MaterialPtr& Material_PlayerBall_Position();
  static const engine::MaterialPtr& Material_PlayerBall();
  static const engine::MaterialPtr& Material_BallTrail();
  static const engine::MaterialPtr& Material_BallPickUp();
  static const engine::MaterialPtr& Material_PickUpOuter();
  static const engine::MaterialPtr& Material_Brick();
  static const engine::MaterialPtr& Material_BreakEffect();
  static const engine::MaterialPtr& Material_BallShadow_Position();
  static const engine::MaterialPtr& Material_BallShadow();
  static const engine::MaterialPtr& Material_BallPickUp_Shadow();
  static const engine::MaterialPtr& Material_PickUpOuter_Shadow();
  static const engine::MaterialPtr& Material_BrickShadow();
  static const engine::MaterialPtr& Material_BreakEffect_Shadow();
  static const engine::MaterialPtr& Material_BallTrailShadow();
};

}  // namespace zintara
