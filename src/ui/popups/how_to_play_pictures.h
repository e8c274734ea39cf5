#pragma once
// The small pictures of the tutorial's pages, coloured from the game
// palette so they match the field: balls, trails, pick-ups, bricks and
// debris, each a model sprite over its shadow.

#include "engine/math.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

struct HowToPlay_Ball {
  ui::UISprite* _texture_Model = nullptr;
  ui::UISprite* _texture_Shadow = nullptr;
  void Initialize();
};

struct HowToPlay_Trail {
  ui::UISprite* _texture_Trail = nullptr;
  ui::UISprite* _texture_Shadow = nullptr;
  void Initialize();
};

struct HowToPlay_PickUp {
  ui::UISprite* _texture_Model = nullptr;
  ui::UISprite* _texture_Outer = nullptr;
  ui::UISprite* _texture_Shadow = nullptr;
  ui::UISprite* _texture_Shadow_Outer = nullptr;
  void Initialize();
};

struct HowToPlay_Brick {
  ui::UISprite* _texture_Model = nullptr;
  ui::UISprite* _texture_Shadow = nullptr;
  ui::UILabel* _label_Number = nullptr;
  ui::UILabel* _label_Number_Shadow = nullptr;  // the same number, darker, under it
  void Initialize(engine::Color color, int number);
};

struct HowToPlay_BreakEffect {
  ui::UISprite* _texture_Model = nullptr;
  ui::UISprite* _texture_Shadow = nullptr;
  void Initialize(engine::Color color);
};

}  // namespace zintara
