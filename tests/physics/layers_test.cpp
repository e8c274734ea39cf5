/*
 * Checks the table of named collision layers: lookup by name, the matrix that says which pairs
 * touch, and growth up to a fixed capacity. Each test builds its own Layers, so an added layer or
 * a changed pair does not reach the other tests.
 */
#include "physics/layers.h"

#include <gtest/gtest.h>
#include <string>

namespace zintara::physics {
namespace {

TEST(Layers, GameLayersAreFoundByNameAndUnknownNamesAreMinusOne) {
  Layers layers;
  EXPECT_EQ(layers.layer_by_name("Default"), kLayerDefault);
  EXPECT_EQ(layers.layer_by_name("Stage"), kLayerStage);
  EXPECT_EQ(layers.layer_by_name("Brick"), kLayerBrick);
  EXPECT_EQ(layers.layer_by_name("Ball"), kLayerBall);
  EXPECT_EQ(layers.layer_by_name("PickUp"), kLayerPickUp);
  EXPECT_EQ(layers.layer_by_name("Debris"), kLayerDebris);
  // Lookup is case-sensitive, so "brick" does not find "Brick".
  EXPECT_EQ(layers.layer_by_name("brick"), -1);
  EXPECT_EQ(layers.layer_by_name(""), -1);
  // A name that is no layer adds no bit and does not spoil the rest of the mask.
  EXPECT_EQ(layers.mask_of({"Brick", "Stage", "Nope"}),
            layer_bit(kLayerBrick) | layer_bit(kLayerStage));
}

TEST(Layers, MatrixKeepsBallsApartAndDebrisAlone) {
  Layers layers;
  struct Pair {
    int a, b;
    bool touch;
  } pairs[] = {
      {kLayerBall, kLayerStage, true},     {kLayerBall, kLayerBrick, true},
      {kLayerBall, kLayerPickUp, true},    {kLayerBall, kLayerDefault, true},
      {kLayerBall, kLayerBall, false},     {kLayerDebris, kLayerBall, false},
      {kLayerDebris, kLayerStage, false},  {kLayerDebris, kLayerBrick, false},
      {kLayerDebris, kLayerDebris, false}, {kLayerDebris, kLayerDefault, false},
  };
  // Both orders of a pair are asked, so a matrix filled on one side only would fail.
  for (const Pair& p : pairs) {
    EXPECT_EQ(layers.collides(p.a, p.b), p.touch) << p.a << "-" << p.b;
    EXPECT_EQ(layers.collides(p.b, p.a), p.touch) << p.b << "-" << p.a;
  }
  EXPECT_EQ(layers.collision_mask(kLayerDebris), 0u);
  EXPECT_FALSE(layers.collides(kLayerBall, 99));
}

TEST(Layers, AddedLayersTouchAllButDebrisUntilTheTableIsFull) {
  Layers layers;
  int ui = layers.add_layer("UI");
  EXPECT_EQ(ui, 6);
  // Adding a name again returns its number and takes no second slot.
  EXPECT_EQ(layers.add_layer("UI"), ui);
  EXPECT_TRUE(layers.collides(ui, kLayerBall));
  EXPECT_TRUE(layers.collides(ui, ui));
  EXPECT_FALSE(layers.collides(ui, kLayerDebris));
  // Written as (ui, ball) and read back as (ball, ui): one call must change both directions.
  layers.set_collides(ui, kLayerBall, false);
  EXPECT_FALSE(layers.collides(kLayerBall, ui));

  while (layers.count() < kMaxLayers) {
    // Not "L" + std::to_string(...): GCC 12 at -O3 takes that for an overlapping copy.
    std::string name = std::to_string(layers.count());
    // The name must be new on each pass. A repeated one would return an existing number, count()
    // would not rise and the loop would not end.
    name.insert(0, 1, 'L');
    layers.add_layer(name);
  }
  EXPECT_EQ(layers.add_layer("OneTooMany"), -1);
  EXPECT_EQ(layers.layer_by_name("OneTooMany"), -1);
}

}  // namespace
}  // namespace zintara::physics
