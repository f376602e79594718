#include "scenes/parts/TutorialPart.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "menus/AudioManager.h"
#include "puzzle/WinLevel.h"
#include "scenes/UiBuilder.h"

namespace velkora::scenes {

using engine::GameObject;

void TutorialPart::Build(UiBuilder& ui, WinLevel& win, AudioManager& audio) {
  GameObject& panel = ui.Dialog({.name = "panel_help", .panel_size = {600, 820}});
  GameObject& card = UiBuilder::DialogPanel(panel);
  const std::array<std::u16string, 3> captions = {
      u"روی کاشی‌ها بزنید تا کلمه ساخته شود",
      u"هر کلمهٔ درست در جدول بالا می‌نشیند",
      u"با سکه یک حرف یا یک کلمه را ببینید",
  };
  WinLevel* wp = &win;
  AudioManager* sound = &audio;
  for (int k = 0; k < 3; ++k) {
    GameObject& page = ui.Object("help" + std::to_string(k + 1), &card);
    ui.Image({.name = "help_image",
              .parent = &page,
              .pos = {0, 150},
              .size = {520, 360},
              .sprite = "help" + std::to_string(k + 1)});
    ui.Label({.name = "help_text",
              .parent = &page,
              .pos = {0, -100},
              .size = {540, 60},
              .text = ui.Shaped(captions[static_cast<size_t>(k)])});
    const int next_page = k + 1 < 3 ? k + 1 : 0;
    ui.TextButton({.name = "help_next",
                   .parent = &page,
                   .pos = {0, -290},
                   .text = ui.Shaped(next_page ? u"بعدی" : u"شروع"),
                   .on_click = [wp, sound, next_page] {
                     sound->PlayAudio();
                     wp->CloseHelp(next_page);
                   }});
    if (k > 0) page.SetActive(false);
    win.help.push_back(&page);
  }
  win.panel_help = &panel;
}

}  // namespace velkora::scenes
