/*
 * Draws a timed text pill on top of the picture by handing the inner renderer an extended copy of
 * the draw list; an empty text is what marks that no notice is up.
 */
#include "backends/desktop/NoticeOverlay.h"

namespace velkora::backends {

void NoticeOverlay::Show(std::string shaped, double now, double seconds) {
  text_ = std::move(shaped);
  until_ = now + seconds;
}

double NoticeOverlay::Remaining(double now) const {
  return text_.empty() ? -1 : until_ - now;
}

void NoticeOverlay::SetTime(double now) {
  if (!text_.empty() && now >= until_) text_.clear();
}

void NoticeOverlay::Render(const engine::DrawList& list) {
  if (text_.empty()) {
    inner_.Render(list);
    return;
  }
  // The caller's list is const, so the pill and then its label are appended to a copy, after the
  // game's own commands.
  engine::DrawList with = list;
  engine::DrawCommand pill;
  pill.kind = engine::DrawCommand::Kind::Image;
  pill.x = 100, pill.y = 1110, pill.w = 520, pill.h = 80;
  pill.sprite = "counter";
  pill.border = 35;
  pill.sprite_width = 200;
  pill.color = {1, 1, 1, 0.95f};
  with.commands.push_back(pill);
  engine::DrawCommand label;
  label.kind = engine::DrawCommand::Kind::Text;
  label.x = 120, label.y = 1110, label.w = 480, label.h = 80;
  label.text = text_;
  label.font_size = 30;
  label.color = {1.0f, 0.973f, 0.918f, 1};  // cream
  with.commands.push_back(label);
  inner_.Render(with);
}

}  // namespace velkora::backends
