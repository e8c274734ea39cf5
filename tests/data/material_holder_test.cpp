/*
 * Checks that MaterialHolder builds each listed material as a separate copy of the right source,
 * in the right palette colour. A table pairs a static getter with the source member it must copy
 * and a function that gives the expected colour. The fixture marks the sources with different
 * texture offsets before Initialize runs, so a copy carries the mark of the source it came from.
 * Expected colours are computed at the moment of comparison, which lets the same table serve
 * before and after a switch to dark mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/material_holder.h"
#include "game/color/color_set.h"

namespace zintara {
namespace {

using engine::Color;
using engine::MaterialPtr;
using Getter = const MaterialPtr& (*)();

// source is a pointer to member, so a row names a field without being tied to one holder; the test
// applies it to its own. expected is a plain function pointer, so the lambdas in the table must
// not capture anything.
struct Row {
  const char* name;
  Getter get;
  MaterialPtr MaterialHolder::*source;
  Color (*expected)();
};

// Shadows share one chroma and one luma and differ only in hue. Both are read from ColorSet on
// each call, so the result follows the palette in force.
Color shadow(float hue) {
  return ColorSet::GetColor_From_HCL(hue, ColorSet::Chroma_Shadow(), ColorSet::Luma_Shadow());
}

const std::vector<Row>& Table() {
  using M = MaterialHolder;
  using S = ColorSet;
  // Built once, on the first call, and kept for later tests. That is harmless because the rows
  // hold functions and not colours.
  static const std::vector<Row> rows = {
      {"Line", &M::Material_Line, &M::_source_Line, [] { return S::Color_TextBlack(); }},
      {"Arrow", &M::Material_Arrow, &M::_source_Arrow,
       [] { return S::Color_Ball().with_alpha(0.5f); }},
      {"ArrowLine", &M::Material_ArrowLine, &M::_source_AlphaQuad,
       [] { return S::Color_Ball().with_alpha(0.5f); }},
      {"ShootDirectionLine", &M::Material_ShootDirectionLine, &M::_source_TouchGuideLine,
       [] { return S::Color_Ball().with_alpha(0.5f); }},
      {"CollisionGuideBall", &M::Material_CollisionGuideBall, &M::_source_Ball,
       [] { return S::Color_Ball().with_alpha(0.5f); }},
      {"TouchGuideLine", &M::Material_TouchGuideLine, &M::_source_TouchGuideLine,
       [] { return S::Color_TextOrange().with_alpha(0.3f); }},
      {"PlayerBall_Position", &M::Material_PlayerBall_Position, &M::_source_Ball,
       [] { return S::Color_Ball(); }},
      {"PlayerBall", &M::Material_PlayerBall, &M::_source_Ball, [] { return S::Color_Ball(); }},
      {"BallTrail", &M::Material_BallTrail, &M::_source_BallTrail,
       [] { return S::Color_BallTrail(); }},
      {"BallPickUp", &M::Material_BallPickUp, &M::_source_Ball, [] { return S::Color_PickUp(); }},
      {"PickUpOuter", &M::Material_PickUpOuter, &M::_source_PickUpOuter,
       [] { return S::Color_PickUp(); }},
      {"Brick", &M::Material_Brick, &M::_source_Brick, [] { return S::Color_Brick_Min(); }},
      {"BreakEffect", &M::Material_BreakEffect, &M::_source_AlphaQuad,
       [] { return S::Color_PickUp(); }},
      {"BallShadow_Position", &M::Material_BallShadow_Position, &M::_source_Ball,
       [] { return shadow(S::Hue_Ball()); }},
      {"BallShadow", &M::Material_BallShadow, &M::_source_Ball,
       [] { return shadow(S::Hue_Ball()); }},
      {"BallPickUp_Shadow", &M::Material_BallPickUp_Shadow, &M::_source_Ball,
       [] { return shadow(S::Hue_PickUpBall()); }},
      {"PickUpOuter_Shadow", &M::Material_PickUpOuter_Shadow, &M::_source_PickUpOuter,
       [] { return shadow(S::Hue_PickUpBall()); }},
      {"BrickShadow", &M::Material_BrickShadow, &M::_source_Brick, [] { return shadow(0); }},
      {"BreakEffect_Shadow", &M::Material_BreakEffect_Shadow, &M::_source_AlphaQuad,
       [] { return shadow(0); }},
      {"BallTrailShadow", &M::Material_BallTrailShadow, &M::_source_BallTrail,
       [] { return shadow(S::Hue_Ball()); }},
  };
  return rows;
}

class MaterialHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback reads the fixture's own flag, so it must not outlive the fixture; TearDown
    // takes it away again.
    ColorSet::set_dark_mode_source([this] { return dark; });
    ColorSet::Initialize();
    // Mark each source so a copy shows where it came from.
    MaterialPtr MaterialHolder::*sources[] = {
        &MaterialHolder::_source_Line,      &MaterialHolder::_source_Ball,
        &MaterialHolder::_source_BallTrail, &MaterialHolder::_source_Brick,
        &MaterialHolder::_source_AlphaQuad, &MaterialHolder::_source_PickUpOuter,
        &MaterialHolder::_source_Arrow,     &MaterialHolder::_source_TouchGuideLine,
    };
    float mark = 1;
    // The marks run from 1 to 8 in list order: Line gets {1, 0}, Ball {2, 0} and TouchGuideLine
    // {8, 0}. They must be set before a test calls Initialize, because the copies are made there.
    for (auto source : sources) (holder.*source)->texture_offset = {mark++, 0};
  }
  void TearDown() override { ColorSet::set_dark_mode_source(nullptr); }

  bool dark = false;
  MaterialHolder holder;
};

TEST_F(MaterialHolderTest, SourcesStartWhite) {
  // A holder of its own, without SetUp's marks or an Initialize call, shows the state right after
  // construction.
  MaterialHolder fresh;
  EXPECT_EQ(fresh._source_Ball->color, Color::white());
  EXPECT_EQ(fresh._source_Line->texture, nullptr);
}

TEST_F(MaterialHolderTest, EveryMaterialIsANewCopyOfItsSourceInItsPaletteColour) {
  holder.Initialize();
  EXPECT_EQ(MaterialHolder::_instance, &holder);
  std::vector<const engine::Material*> seen;
  for (const auto& row : Table()) {
    const MaterialPtr& m = row.get();
    ASSERT_NE(m, nullptr) << row.name;
    EXPECT_EQ(m->color, row.expected()) << row.name;
    const MaterialPtr& source = holder.*row.source;
    EXPECT_NE(m, source) << row.name << " is a copy, not the source";
    EXPECT_EQ(m->texture_offset, source->texture_offset) << row.name << " from the wrong source";
    // Compared with all earlier rows, because equal looks prove nothing: PlayerBall and
    // PlayerBall_Position have the same source and colour and must still be two objects.
    for (auto* other : seen) EXPECT_NE(other, m.get()) << row.name << " is shared";
    seen.push_back(m.get());
  }
  EXPECT_EQ(holder._source_Ball->color, Color::white());  // sources are not recoloured
}

TEST_F(MaterialHolderTest, InitializeAfterDarkModeMakesNewMaterialsAndOldOnesKeepTheirColour) {
  holder.Initialize();
  // Held by value. The getters return references, which could show the new material after the
  // second Initialize.
  const MaterialPtr old_pick_up = MaterialHolder::Material_BallPickUp();
  const MaterialPtr old_brick = MaterialHolder::Material_Brick();
  const Color light_pick_up = old_pick_up->color;
  const Color light_brick = old_brick->color;

  // The flag behind the callback and the mode given to ColorSet change together, so both say dark
  // when Initialize picks the colours again.
  dark = true;
  ColorSet::SetDarkMode(true);
  holder.Initialize();

  EXPECT_NE(MaterialHolder::Material_BallPickUp(), old_pick_up);
  EXPECT_NE(MaterialHolder::Material_Brick(), old_brick);
  EXPECT_EQ(old_pick_up->color, light_pick_up);
  EXPECT_EQ(old_brick->color, light_brick);
  EXPECT_NE(MaterialHolder::Material_Brick()->color, light_brick);  // dark bricks are lighter
  // expected() now answers from the dark palette, so this covers the whole table in the second
  // mode.
  for (const auto& row : Table()) EXPECT_EQ(row.get()->color, row.expected()) << row.name;
}

}  // namespace
}  // namespace zintara
