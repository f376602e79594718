/*
 * Shows the shaped answer in the plate's first child and sizes the plate, once at start.
 */
#include "puzzle/ImgAnswer.h"

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Services.h"
#include "platform/Text.h"
#include "platform/TextShaper.h"

namespace velkora {

void ImgAnswer::Start() {
  if (engine::GameObject* child = gameObject().child(0))
    if (auto* label = child->GetComponent<engine::Label>())
      label->set_text(services().shaper.Shape(text::ToUtf8(answer)));
  // Counts UTF-16 units, spaces included: five give 42 * 5 - 2 = 208.
  transform().set_size({static_cast<float>(Width(answer.size())), static_cast<float>(kHeight)});
}

}  // namespace velkora
