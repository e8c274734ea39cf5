/*
 * Supplies the GUI pool with its text-label template and its first stock of labels.
 */
#include "data/object_pool_gui_imp.h"

#include <spdlog/spdlog.h>

#include "data/font_holder.h"
#include "engine/renderers.h"

namespace zintara {

void ObjectPool_GUI_Imp::Initialize_Instance() {
  if (filled_) return;
  engine::FontPtr font = FontHolder::GetFont();
  if (!font) spdlog::warn("===== ObjectPool_GUI_Imp: no current font; pooled labels draw no text.");
  // The lambda holds its own font pointer, so labels made after the prefill get this same font.
  RegisterTemplate<engine::TextLabel>([font](engine::Node& parent) -> engine::TextLabel& {
    auto& label = parent.create_child("TextLabel").add_component<engine::TextLabel>();
    label.font = font;
    return label;
  });
  Fill<engine::TextLabel>(kPrefillTextLabel);
  filled_ = true;
}

}  // namespace zintara
