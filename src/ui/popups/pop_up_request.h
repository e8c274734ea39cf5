#pragma once
// The two promotion requests, rating and the Facebook page: Yes opens the
// page in the system browser and ends the requests, Later asks again a day
// later, No ends them. The manager runs the request's continuation after it
// has closed.

#include <string>
#include <vector>

#include "ui/popups/panel_pop_up.h"

namespace zintara::ui {
class UILabel;
class UISprite;
}  // namespace zintara::ui

namespace zintara {

class PopUp_Request : public PanelPopUp {
 public:
  ui::UISprite* _texture_Button_Yes = nullptr;
  ui::UISprite* _texture_Button_Later = nullptr;
  ui::UISprite* _texture_Button_No = nullptr;
  ui::UILabel* _label_Title = nullptr;
  ui::UILabel* _label_Comment = nullptr;
  ui::UILabel* _label_ButtonName_Yes = nullptr;
  ui::UILabel* _label_ButtonName_Later = nullptr;
  ui::UILabel* _label_ButtonName_No = nullptr;
  ui::UIButton* _button_Yes = nullptr;
  ui::UIButton* _button_Later = nullptr;
  ui::UIButton* _button_No = nullptr;

 protected:
  struct Texts {
    const std::string *title, *comment, *yes, *later, *no;
  };
  // Builds the shared scene; `stars` adds the row of stars above the title.
  static void BuildScene(PopUp_Request& p, bool stars);
  void SetUp(const Texts& texts, engine::Color titleColor, engine::Color commentColor);
  virtual void Yes() = 0;
  virtual void Later() = 0;
  virtual void No() = 0;

  std::vector<ui::UISprite*> stars_;
};

class PopUp_RequestRating : public PopUp_Request {
 public:
  static PopUp_RequestRating& Build(engine::Node& layer);
  const std::vector<ui::UISprite*>& _texture_Star_List() const { return stars_; }

 protected:
  void Initialize_PopUp() override;
  void Yes() override;
  void Later() override;
  void No() override;
};

class PopUp_RequestFacebook : public PopUp_Request {
 public:
  static PopUp_RequestFacebook& Build(engine::Node& layer);

 protected:
  void Initialize_PopUp() override;
  void Yes() override;
  void Later() override;
  void No() override;
};

}  // namespace zintara
