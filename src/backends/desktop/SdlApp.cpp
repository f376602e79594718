/*
 * Opens the window, renderer, canvas and audio, then runs the game's frame loop. Each pass of Run
 * turns SDL events into engine input, measures the time passed and has the engine draw through a
 * chain: the notice overlay, the unchanged-frame filter, then the SDL canvas. If the filter drew,
 * the frame is presented; if not, WaitAfterUnchangedFrame sleeps instead. A failed step in the
 * constructor is logged and ends it early, which ok() tells by the missing renderer, and Run then
 * returns 0 at once.
 */
#include "backends/desktop/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

#include "backends/canvas/PngFile.h"
#include "backends/canvas/SdlCanvasRenderer.h"
#include "backends/canvas/SpritePreloader.h"
#include "backends/desktop/SdlAudioDevice.h"
#include "backends/desktop/NoticeOverlay.h"
#include "backends/desktop/UnchangedFrameFilter.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/DurableWriter.h"
#include "platform/Log.h"

namespace velkora::backends {

struct SdlApp::Impl {
  platform::Log& log;
  SdlAppOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The canvas holds a raw pointer to this until the first frame is drawn, so it must not be freed
  // while the canvas can still use it.
  std::unique_ptr<SpritePreloader> preloader;
  std::unique_ptr<SdlCanvasRenderer> canvas;
  std::unique_ptr<SdlAudioDevice> audio;
  // A notice asked for before the next frame.
  std::string notice_text;
  double notice_seconds = 0;
  explicit Impl(platform::Log& l, SdlAppOptions o) : log(l), options(std::move(o)) {}
};

SdlApp::SdlApp(std::filesystem::path assets, platform::Log& log, SdlAppOptions options)
    : impl_(std::make_unique<Impl>(log, std::move(options))) {
  // Sprites decode while SDL opens the window, sized for the window it asks for.
  float scale = std::min(impl_->options.width / engine::kCanvasWidth,
                         impl_->options.height / engine::kCanvasHeight);
  impl_->preloader =
      std::make_unique<SpritePreloader>(assets / "sprites", scale, impl_->options.first_sprites);
  // SDL reads this hint when a texture is created, so it has to be set before the canvas makes
  // one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    log.Write(std::string("cannot start SDL: ") + SDL_GetError());
    return;
  }
  TTF_Init();
  impl_->window = SDL_CreateWindow(
      impl_->options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      impl_->options.width, impl_->options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl_->window) {
    log.Write(std::string("cannot open a window: ") + SDL_GetError());
    return;
  }
  impl_->renderer =
      SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer the picture is drawn in software; only if that fails too does
  // the app give up.
  if (!impl_->renderer)
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl_->renderer) {
    log.Write(std::string("cannot create a renderer: ") + SDL_GetError());
    return;
  }
  impl_->canvas = std::make_unique<SdlCanvasRenderer>(impl_->renderer, assets, log);
  impl_->canvas->set_preloader(impl_->preloader.get());
  impl_->audio = std::make_unique<SdlAudioDevice>(assets / "sounds", log);
}

SdlApp::~SdlApp() {
  // The order matters: the canvas goes before the preloader it points to, and canvas and audio go
  // before the renderer, the window and SDL itself.
  impl_->canvas.reset();
  impl_->preloader.reset();
  impl_->audio.reset();
  if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  TTF_Quit();
  SDL_Quit();
}

bool SdlApp::ok() const {
  // The renderer is the last step that can end the constructor early, so when it exists the window
  // does too.
  return impl_->renderer != nullptr;
}
engine::AudioDevice* SdlApp::audio() {
  return impl_->audio.get();
}

bool SdlApp::SetClipboardText(const std::string& text) {
  if (!impl_->window) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    impl_->log.Write(std::string("cannot set the clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlApp::ShowNotice(std::string shaped, double seconds) {
  // Only stored here; Run passes it to the overlay before the next frame. A second call before
  // then replaces the first, and an empty text leaves a notice already up as it is.
  impl_->notice_text = std::move(shaped);
  impl_->notice_seconds = seconds;
}

void SdlApp::KeepScreenOn(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool SdlApp::IsFullScreen() {
  // SDL's desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so this is true in either
  // full-screen mode.
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlApp::SetFullScreen(bool on) {
  if (impl_->window) SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Window pixels to canvas units (origin at the centre, y up).
static engine::Vec2 ToCanvas(SDL_Renderer* r, SDL_Window* w, float wx, float wy) {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  SDL_GetWindowSize(w, &ww, &wh);
  // On a high-DPI display the output has more pixels than the window has units: with 900 output
  // pixels for a window 450 wide, wx 225 becomes px 450.
  float px = wx * (ww ? float(ow) / ww : 1), py = wy * (wh ? float(oh) / wh : 1);
  float scale = std::min(ow / engine::kCanvasWidth, oh / engine::kCanvasHeight);
  // The space the scaled canvas leaves free is split evenly between opposite sides. A point in
  // that margin is not clamped and lands outside the canvas's range.
  float ox = (ow - engine::kCanvasWidth * scale) / 2, oy = (oh - engine::kCanvasHeight * scale) / 2;
  float cx = (px - ox) / scale, cy = (py - oy) / scale;
  return {cx - engine::kCanvasWidth / 2, engine::kCanvasHeight / 2 - cy};
}

// The screen did not change, so nothing is presented and vsync does not pace the loop:
// sleep until the next frame is due, or, when nothing moves or plays, until the next
// timed wait (at most a tenth of a second, so polled conditions and web replies are
// seen). Any input wakes it at once.
void SdlApp::WaitAfterUnchangedFrame(engine::Engine& engine, double frame_seconds,
                                     double notice_left) {
  constexpr double kFrame = 1.0 / 60.0, kLongestSleep = 0.1;
  engine::Engine::Activity activity = engine.activity();
  double wait = kFrame - frame_seconds;
  if (!activity.steady) {
    wait = kLongestSleep;
    if (activity.wake != engine::Scene::kNoWake)
      wait = std::min(wait, engine::TicksToSeconds(activity.wake - engine.time()));
  }
  if (notice_left >= 0) wait = std::min(wait, notice_left);  // it must go on time
  // Also catches an overdue wake or a frame that took longer than 1/60 s, where the wait is
  // negative; ResumeAfterIdle is skipped because nothing slept.
  if (wait < 0.001) return;
  // Rounded to the nearest millisecond: a steady frame that took 4 ms leaves 12.67 ms, so it
  // sleeps 13. With a null event SDL leaves the waking event in the queue, where Run's next poll
  // finds it.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0 + 0.5));
  if (!activity.steady) engine.ResumeAfterIdle();
}

long SdlApp::Run(engine::Engine& engine) {
  if (!ok()) return 0;
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  bool paused = false;
  UnchangedFrameFilter filter(*impl_->canvas);
  // The notice sits before the filter, so the filter compares lists that already contain it, and
  // its coming or going counts as a change.
  NoticeOverlay notice(filter);
  auto seconds_now = [freq] { return double(SDL_GetPerformanceCounter()) / double(freq); };
  using engine::InputEvent;
  while (!quit_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit_ = true;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            engine.QueueInput({InputEvent::Type::Back, {}, 0});
          if (e.key.keysym.sym == SDLK_F11) SetFullScreen(!IsFullScreen());
          break;
        case SDL_MOUSEBUTTONDOWN:
          // SDL also reports touches as mouse events under this id; without the check a tap would
          // be queued twice, once here and once as a finger event.
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            engine.QueueInput({InputEvent::Type::PointerDown,
                               ToCanvas(impl_->renderer, impl_->window, e.button.x, e.button.y),
                               0});
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            engine.QueueInput({InputEvent::Type::PointerMove,
                               ToCanvas(impl_->renderer, impl_->window, e.motion.x, e.motion.y),
                               0});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            engine.QueueInput({InputEvent::Type::PointerUp,
                               ToCanvas(impl_->renderer, impl_->window, e.button.x, e.button.y),
                               0});
          break;
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          // One notch away from the user (preciseY 1) is passed on as -60, at the place the mouse
          // is now.
          engine.QueueInput({InputEvent::Type::Wheel,
                             ToCanvas(impl_->renderer, impl_->window, float(mx), float(my)),
                             -e.wheel.preciseY * 60.0f});
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          // Finger positions run from 0 to 1 across the window, so they are scaled to window units
          // for ToCanvas: 0.5 on a width of 450 is 225.
          int ww = 0, wh = 0;
          SDL_GetWindowSize(impl_->window, &ww, &wh);
          auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
          engine.QueueInput(
              {type, ToCanvas(impl_->renderer, impl_->window, e.tfinger.x * ww, e.tfinger.y * wh),
               0});
          break;
        }
        case SDL_WINDOWEVENT:
          // The window's content may be lost or of the wrong size although the draw list is the
          // same, so the filter must not skip the next frame.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            filter.Invalidate();
          // The paused flag keeps the Pause calls in pairs: a SHOWN event with no minimize before
          // it, as when the window first opens, does not resume anything.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused) {
            paused = true;
            engine.Pause(true);
            // A phone may end a game in the background without warning.
            if (auto* writer = platform::DurableWriter::installed()) writer->Flush();
          } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                      e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                     paused) {
            paused = false;
            engine.Pause(false);
          }
          break;
        default:
          break;
      }
    }
    if (quit_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / double(freq);
    last = now;
    if (dt > 0.25) dt = 0.25;  // after a stall, do not leap
    if (!impl_->notice_text.empty()) {
      notice.Show(std::move(impl_->notice_text), seconds_now(), impl_->notice_seconds);
      // A moved-from string may hold anything, so clearing it is what keeps the notice from being
      // shown again on the next pass.
      impl_->notice_text.clear();
    }
    // Render is given no clock, so the overlay must learn the time before the engine draws, or an
    // expired notice would stay for another frame.
    notice.SetTime(seconds_now());
    engine.Frame(engine::SecondsToTicks(dt), &notice);
    if (filter.drew()) {
      if (frames == 0 && std::getenv("VELKORA_TRACE_STARTUP"))
        SDL_Log("first frame drawn after %.1f ms in the loop",
                double(SDL_GetPerformanceCounter() - now) * 1000.0 / double(freq));
      SDL_RenderPresent(impl_->renderer);
      if (frames == 0 && impl_->options.report_first_frame) {
        std::fputs("first frame presented\n", stdout);
        std::fflush(stdout);
      }
      if (frames == 0 && impl_->options.first_sprites_drawn)
        impl_->options.first_sprites_drawn(impl_->canvas->sprite_names());
      if (impl_->preloader) {
        // What the first screen did not take is decoded again when a scene shows it.
        impl_->canvas->set_preloader(nullptr);
        // Freed only after the canvas has let go of its pointer.
        impl_->preloader.reset();
      }
    } else {
      WaitAfterUnchangedFrame(engine, double(SDL_GetPerformanceCounter() - now) / double(freq),
                              notice.Remaining(seconds_now()));
    }
    // Counts each pass, presented or not. The limit is tested after counting, so a max_frames of 0
    // still runs one pass.
    ++frames;
    if (impl_->options.max_frames >= 0 && frames >= impl_->options.max_frames) {
      if (!impl_->options.screenshot.empty()) {
        // Read back the last frame: draw it again, since presenting may discard it.
        engine.Draw(*impl_->canvas);
        // The draw above goes straight to the canvas, so the filter cannot skip it, and a notice
        // is not part of the screenshot.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (s && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                      s->pitch) == 0)
          PngFile::Write(s, impl_->options.screenshot);
        if (s) SDL_FreeSurface(s);
      }
      break;
    }
  }
  // Reached both on quit and at the frame limit, so the engine is told to quit either way.
  engine.Quit();
  return frames;
}

}  // namespace velkora::backends
