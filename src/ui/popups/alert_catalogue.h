#pragma once
// The texts of each alert kind: title, comment and main-button label keys,
// and how a comment's {0} is filled. Kinds outside the list have no entry.

#include <optional>
#include <string>

#include "ui/popups/alert_pop_up_type.h"
#include "ui/text/text_key.h"

namespace zintara {

struct AlertTexts {
  TextKey title;
  TextKey comment;
  TextKey button;  // Btn_Retry or Btn_OK
};

std::optional<AlertTexts> AlertTextsOf(AlertPopUpType type);
// The comment of `type` with its placeholder filled (from the preferences
// where the kind reads them); empty for a kind without texts.
std::string AlertComment(AlertPopUpType type);

}  // namespace zintara
