/*
 * Runs text scripts against a headless game session. The constructor sets up the data directory,
 * sprites, session, content and scenes, and then a table of named commands whose handlers hold
 * references into that state. Run feeds script lines to Execute, which looks up the name, checks
 * the arguments against the command's parameter kinds and calls its handler. Handlers drive the
 * session, answer for the outside services or inspect Dump, a JSON picture of the game. Events
 * gather in Impl::since until the `dump` command clears them, so `expect` sees them without using
 * them up.
 */
#include "backends/headless/SimDriver.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "backends/headless/HeadlessRenderer.h"
#include "backends/headless/HeadlessServices.h"
#include "backends/headless/HeadlessSession.h"
#include "content/Content.h"
#include "content/Keys.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/DumpKey.h"
#include "engine/Engine.h"
#include "engine/FieldReport.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "platform/DurableFile.h"
#include "platform/Text.h"
#include "puzzle/GameManager.h"
#include "puzzle/InstantiateItem.h"
#include "puzzle/InstantiateWord.h"
#include "puzzle/InstantiationLetter.h"
#include "puzzle/ItemWord.h"
#include "puzzle/ListFile.h"
#include "scenes/Scenes.h"

namespace velkora::app {

using nlohmann::json;

namespace {

std::filesystem::path MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "velkora-sim-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return std::filesystem::temp_directory_path() / "velkora-sim";
  return tmpl;
}

std::filesystem::path DefaultAssets() {
  // The environment variable wins over the path fixed at build time, and one that is set but empty
  // still counts.
  if (const char* env = std::getenv("VELKORA_ASSETS")) return env;
#ifdef VELKORA_ASSET_DIR
  return VELKORA_ASSET_DIR;
#else
  return "assets";
#endif
}

// The fields of every component, as the dump shows them.
class DumpFields final : public engine::FieldReport {
 public:
  // Set by Dump before each component, so keys read TypeName.field. Two components of one type
  // share their keys, and the later one's values stay.
  std::string prefix;
  json objects = json::object();
  json labels = json::object();
  void Object(std::string_view f, const engine::GameObject* o) override {
    objects[prefix + std::string(f)] = o ? json(o->activeSelf()) : json(nullptr);
  }
  void Label(std::string_view f, const engine::Label* l) override {
    labels[prefix + std::string(f)] = l ? json(l->text()) : json(nullptr);
  }
  void Button(std::string_view f, const engine::Button* b) override {
    objects[prefix + std::string(f)] = b ? json(b->interactable()) : json(nullptr);
  }
  void Animator(std::string_view, const engine::Animator*) override {}
};

// Pairs are read from left to right, so a backslash, a backslash and an n come out as a backslash
// and an n, not as a line break. Unknown escapes and a lone backslash at the end are kept as they
// are.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      if (s[i + 1] == 'n') {
        out.push_back('\n');
        ++i;
        continue;
      }
      if (s[i + 1] == '\\') {
        out.push_back('\\');
        ++i;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

// On failure `out` keeps its value; the constructor relies on this to fall back to the real time.
bool ParseNow(const std::string& text, platform::DateTime& out) {
  auto dt = platform::DateTime::ParseIso(text, platform::DateTimeKind::Local);
  if (!dt) return false;
  out = *dt;
  return true;
}

// The real current time as a local date-time at the given offset.
platform::DateTime RealNow(int utc_offset_minutes) {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  // Ticks are 100 ns long, ten to a microsecond. The offset is added in ticks too, so +60 minutes
  // puts the result one hour ahead of UTC.
  int64_t ticks = std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count() * 10;
  return platform::DateTime(platform::DateTime::kUnixEpochTicks + ticks +
                                int64_t{utc_offset_minutes} * platform::DateTime::kTicksPerMinute,
                            platform::DateTimeKind::Local);
}

// The text alone decides the JSON type: "true" becomes a boolean, "12" the number 12, and anything
// else stays text.
json PrefValue(const std::string& v) {
  if (v == "true") return true;
  if (v == "false") return false;
  long long n = 0;
  if (text::ParseInt(v, n)) return n;
  return v;
}

}  // namespace

namespace {

// What an argument may be; the parser checks it before a command runs.
enum class Kind {
  kWord,     // one word
  kInt,      // a whole number
  kInt32,    // a whole number the game keeps in an int (one that does not fit is refused)
  kCount,    // a whole number, 0 or more
  kNumber,   // a finite decimal number
  kSeconds,  // a finite decimal number, 0 or more
  kRest,     // the rest of the line, trailing spaces dropped
  kText,     // the rest of the line after one space, spaces kept
};

// Arguments are matched by position, so an optional one can be left out only together with those
// after it.
struct Param {
  Kind kind;
  bool optional = false;
};

// A left-out argument keeps these defaults, so a handler that must tell 0 from nothing has to look
// at `given`. `text` holds the token for number kinds too.
struct Value {
  bool given = false;
  std::string text;
  long long integer = 0;
  double number = 0;
};

// `integer` or `number` can be relied on only when this returns true, while `text` is set either
// way.
bool Convert(Kind kind, const std::string& token, Value& v) {
  v.text = token;
  switch (kind) {
    case Kind::kInt:
      return text::ParseInt(token, v.integer);
    case Kind::kInt32:
      // Parsed as long long first so that the range test sees the real value: 2147483648 is
      // refused here, not wrapped to a negative int.
      return text::ParseInt(token, v.integer) && v.integer >= std::numeric_limits<int>::min() &&
             v.integer <= std::numeric_limits<int>::max();
    case Kind::kCount:
      return text::ParseInt(token, v.integer) && v.integer >= 0;
    case Kind::kNumber:
    case Kind::kSeconds: {
      char* end = nullptr;
      v.number = std::strtod(token.c_str(), &end);
      // strtod stops at the first character it cannot use, so the end test refuses "1.5x". It also
      // accepts "inf" and "nan" and gives infinity on overflow, which isfinite refuses. An empty
      // token would pass the end test, hence its own check.
      return !token.empty() && end && *end == '\0' && std::isfinite(v.number) &&
             (kind == Kind::kNumber || v.number >= 0);
    }
    default:
      return true;
  }
}

// The arguments of one line (`rest`: everything after the command and one space).
bool ParseArgs(const std::vector<Param>& params, std::string_view rest, std::vector<Value>& out) {
  // `at` is where the next argument may start. It steps over the space after a word even when the
  // line ends there, so it can be one past the end of `rest` and must be compared or clamped
  // before use.
  size_t at = 0;
  out.assign(params.size(), Value{});
  for (size_t k = 0; k < params.size(); ++k) {
    const Param& p = params[k];
    Value& v = out[k];
    // Text and rest take all that remains and return at once, so they belong last in a parameter
    // list. After `plain k` the text is not given; with one space after the k it is given but
    // empty, and with two it is a single space.
    if (p.kind == Kind::kText) {
      // A word before it is followed by exactly one space; the text keeps every other.
      v.given = at <= rest.size() && !(k == 0 && rest.empty());
      if (v.given) v.text = std::string(rest.substr(at));
      return v.given || p.optional;
    }
    while (at < rest.size() && rest[at] == ' ') ++at;
    if (p.kind == Kind::kRest) {
      std::string_view r = rest.substr(std::min(at, rest.size()));
      while (!r.empty() && r.back() == ' ') r.remove_suffix(1);
      v.given = !r.empty();
      v.text = std::string(r);
      return v.given || p.optional;
    }
    if (at >= rest.size()) {
      if (!p.optional) return false;
      continue;
    }
    const size_t end = std::min(rest.find(' ', at), rest.size());
    v.given = true;
    if (!Convert(p.kind, std::string(rest.substr(at, end - at)), v)) return false;
    at = end + 1;
  }
  while (at < rest.size() && rest[at] == ' ') ++at;
  return at >= rest.size();  // nothing left over
}

}  // namespace

struct SimDriver::Command {
  const char* group;  // input, time, services or inspection
  std::vector<Param> params;
  std::string usage;  // the reason given for arguments that do not parse
  std::function<bool(const std::vector<Value>&, std::ostream&, std::string&)> run;
};

// The members depend on one another: the session is handed a pointer to `sprites`, `services` and
// `engine` point into the session, and the renderer is built with the session's log.
struct SimDriver::Impl {
  SimOptions options;
  std::filesystem::path data_dir;
  bool remove_data = false;
  content::Content content;
  std::unique_ptr<scenes::SceneContext> context;
  engine::SpriteCatalog sprites;
  std::unique_ptr<backends::HeadlessSession> session;
  backends::HeadlessServices* services = nullptr;  // the session's
  engine::Engine* engine = nullptr;                // the session's
  std::unique_ptr<backends::HeadlessRenderer> renderer;
  std::filesystem::path assets;
  // What happened since the previous dump (kept until `dump`, so `expect` can look too).
  json since = json::object();
  std::map<std::string, Command> commands;
};

SimDriver::SimDriver(SimOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = options;
  if (options.data_dir) {
    m.data_dir = *options.data_dir;
    std::filesystem::create_directories(m.data_dir);
  } else {
    m.data_dir = MakeTempDir();
    m.remove_data = true;
  }
  backends::HeadlessOptions ho;
  ho.data_dir = m.data_dir;
  ho.seed = options.seed;
  ho.utc_offset_minutes = options.utc_offset_minutes;
  platform::DateTime start = RealNow(options.utc_offset_minutes);
  if (options.now) ParseNow(*options.now, start);
  ho.start = start;
  m.assets = DefaultAssets();
  m.sprites.Load(m.assets / "sprites.json");
  m.session = std::make_unique<backends::HeadlessSession>(
      backends::HeadlessSession::Options{.services = ho, .sprites = &m.sprites});
  m.services = &m.session->headless();
  m.engine = &m.session->engine();

  std::vector<std::string> problems;
  // Both problem lists go to one vector, which is then written to the session's log, so the
  // problems show under `log` in the first dump.
  m.content = content::Content::Load(
      options.content_dir ? *options.content_dir : content::Content::DefaultDir(), &problems,
      &problems);
  for (auto& p : problems) m.services->log().Write(p);
  m.context = std::make_unique<scenes::SceneContext>(scenes::SceneContext{m.content});
  scenes::RegisterScenes(*m.engine, *m.context);
  // Comes last, because the handlers take references to the session and its services, which must
  // exist by now.
  AddCommands();
}

SimDriver::~SimDriver() {
  Impl& m = *impl_;
  // The renderer was given the session's log, so it goes first. The session in turn goes before
  // its data directory is deleted.
  m.renderer.reset();
  m.session.reset();
  if (m.remove_data) {
    std::error_code ec;
    // This overload reports file errors through `ec` instead of throwing, as an exception leaving
    // a destructor would end the program.
    std::filesystem::remove_all(m.data_dir, ec);
  }
}

void SimDriver::Frame() {
  impl_->session->Frame();
}

// Shown images and labels that reach outside the 720 x 1280 canvas (scroll view
// contents are clipped, so they are left out).
static json OffCanvas(engine::Scene* scene) {
  json out = json::array();
  if (!scene) return out;
  for (auto& owned : scene->objects()) {
    engine::GameObject* o = owned.get();
    if (!o->activeInHierarchy() || o->world_alpha() <= 0.01f) continue;
    auto* img = o->GetComponent<engine::Image>();
    auto* label = o->GetComponent<engine::Label>();
    bool shown = (img && img->enabled()) || (label && label->enabled() && !label->text().empty());
    if (!shown) continue;
    bool clipped = false;
    // The walk begins at the parent, so a scroll view's own object is still checked while
    // everything below it is skipped, however deep.
    for (engine::GameObject* p = o->parent(); p && !clipped; p = p->parent())
      clipped = p->GetComponent<engine::ScrollView>() != nullptr;
    if (clipped) continue;
    engine::Rect r = o->transform().world_rect();
    // World positions have their origin at the canvas centre, so the limits are half the size each
    // way. The extra 0.5 absorbs rounding: a left edge at -360.4 passes, one at -361 is reported.
    const float hw = engine::kCanvasWidth / 2 + 0.5f, hh = engine::kCanvasHeight / 2 + 0.5f;
    if (r.x < -hw || r.y < -hh || r.x + r.w > hw || r.y + r.h > hh) out.push_back(o->name());
  }
  return out;
}

// Fills the command table. A handler that fails writes the reason into `why` and returns false,
// often in one expression through the comma operator: `why = text, false` assigns first and then
// yields false.
void SimDriver::AddCommands() {
  Impl& m = *impl_;
  auto add = [&m](const char* name, const char* group, std::vector<Param> params, std::string usage,
                  std::function<bool(const std::vector<Value>&, std::ostream&, std::string&)> run) {
    m.commands[name] = Command{group, std::move(params), std::move(usage), std::move(run)};
  };
  using A = const std::vector<Value>&;
  const Param word{Kind::kWord}, opt_word{Kind::kWord, true}, number{Kind::kNumber};
  backends::HeadlessSession& session = *m.session;

  // --- input --------------------------------------------------------------------------------
  add("load", "input", {{Kind::kRest, true}}, "", [&session](A a, std::ostream&, std::string& why) {
    return session.Load(a[0].text) || (why = "no scene named \"" + a[0].text + "\"", false);
  });
  add("tap-tile", "input", {{Kind::kInt}}, "tap-tile needs a tile index",
      [&session](A a, std::ostream&, std::string& why) {
        return session.TapTile(a[0].integer, why);
      });
  add("spell", "input", {{Kind::kRest, true}}, "",
      [&session](A a, std::ostream&, std::string& why) {
        if (session.Tiles().empty()) return why = "this scene has no tiles", false;
        return session.Spell(text::ToUtf16(a[0].text)) ||
               (why = "the board cannot spell \"" + a[0].text + "\"", false);
      });
  add("solve", "input", {}, "", [this, &m](A, std::ostream& out, std::string& why) {
    // Spells every answer not found yet, in row order, each as `spell` would, and waits
    // for its row to count (0.5 s). For trying levels out.
    engine::Scene* scene = m.engine->scene();
    auto* rows = scene ? scene->FindComponent<InstantiateWord>() : nullptr;
    if (rows && rows->gm.empty()) {  // a scene loaded by the last command has not started yet
      // One frame lets the scene start and fill its rows. Scene and component are looked up again
      // afterwards, since the frame may have changed them.
      Frame();
      scene = m.engine->scene();
      rows = scene ? scene->FindComponent<InstantiateWord>() : nullptr;
    }
    if (!rows) return why = "this scene has no answer rows", false;
    for (size_t j = 0; j < rows->gm.size(); ++j) {
      auto* row = rows->gm[j] ? rows->gm[j]->GetComponent<InstantiationLetter>() : nullptr;
      if (!row || row->win) continue;
      if (row->answer.empty()) continue;  // an empty answer is found by itself
      // Going through Execute gives the same checks and failure text as the command itself. On
      // failure the rows before this one have already been played.
      if (!Execute("spell " + text::ToUtf8(row->answer), out, why)) return false;
      // 31 frames of 1/60 s are about 0.517 s, just past the 0.5 s wait, where 30 would land
      // exactly on it.
      for (int f = 0; f < 31; ++f) Frame();
    }
    return true;
  });
  add("press", "input", {{Kind::kWord, true}, {Kind::kRest, true}}, "",
      [&session](A a, std::ostream&, std::string& why) {
        return session.Press(a[0].text, a[1].text, why);
      });
  add("click", "input", {number, number}, "click needs X Y",
      [&session](A a, std::ostream&, std::string&) {
        session.TapAt({static_cast<float>(a[0].number), static_cast<float>(a[1].number)});
        return true;
      });
  add("wheel", "input", {number, number, number}, "wheel needs X Y DY",
      [&m, this](A a, std::ostream&, std::string&) {
        m.engine->QueueInput(
            {engine::InputEvent::Type::Wheel,
             {static_cast<float>(a[0].number), static_cast<float>(a[1].number)},
             static_cast<float>(a[2].number)});
        Frame();
        return true;
      });
  add("drag", "input", {number, number, number, number}, "drag needs X0 Y0 X1 Y1",
      [&m, this](A a, std::ostream&, std::string&) {
        // A press, a move in ten steps (one frame each) and a release.
        const double x0 = a[0].number, y0 = a[1].number, x1 = a[2].number, y1 = a[3].number;
        // Straight-line interpolation: from x 100 to 200, step 3 of 10 gives t = 0.3 and x = 130.
        auto at = [&](double t) {
          return engine::Vec2{static_cast<float>(x0 + (x1 - x0) * t),
                              static_cast<float>(y0 + (y1 - y0) * t)};
        };
        // No frame is run for the press alone, so it shares one with the first move. The last move
        // already reaches the end point, and the release there takes one more frame, 11 in all.
        m.engine->QueueInput({engine::InputEvent::Type::PointerDown, at(0), 0});
        for (int i = 1; i <= 10; ++i) {
          m.engine->QueueInput({engine::InputEvent::Type::PointerMove, at(i / 10.0), 0});
          Frame();
        }
        m.engine->QueueInput({engine::InputEvent::Type::PointerUp, at(1), 0});
        Frame();
        return true;
      });
  add("back", "input", {}, "", [&session](A, std::ostream&, std::string&) {
    session.Back();
    return true;
  });

  // --- time ---------------------------------------------------------------------------------
  add("frame", "time", {{Kind::kCount, true}}, "frame needs a count",
      [&session](A a, std::ostream&, std::string&) {
        // `frame 0` runs no frames while a bare `frame` runs one, so the default depends on
        // `given`, not on the value.
        session.Frames(a[0].given ? a[0].integer : 1);
        return true;
      });
  add("wait", "time", {{Kind::kSeconds}}, "wait needs seconds",
      [&session](A a, std::ostream&, std::string&) {
        session.Wait(a[0].number);
        return true;
      });
  add("clock", "time", {number}, "clock needs seconds", [&m](A a, std::ostream&, std::string&) {
    // The argument may be negative, which turns the wall clock back. Monotonic time stays put and
    // no frame runs here.
    m.services->wall_clock().Shift(a[0].number);
    return true;
  });
  for (const char* name : {"pause", "resume"}) {
    const bool pause = std::string_view(name) == "pause";
    add(name, "time", {}, "", [&m, pause](A, std::ostream&, std::string&) {
      m.engine->Pause(pause);
      return true;
    });
  }

  // --- services: the stores, the level counter, the outside world's answers ------------------
  add("pref", "services", {word, word}, "pref needs KEY VALUE",
      [&m](A a, std::ostream&, std::string& why) {
        const std::string& value = a[1].text;
        // The text picks the stored type: true and false become a boolean, a whole number that
        // fits an int becomes an int, and the rest is refused, so `pref k 2147483648` fails and
        // stores nothing.
        Value n;
        if (value == "true" || value == "false")
          m.services->prefs().SetBool(a[0].text, value == "true");
        else if (Convert(Kind::kInt32, value, n))
          m.services->prefs().SetInt(a[0].text, static_cast<int>(n.integer));
        else
          return why = "pref value must be an integer, true or false", false;
        return true;
      });
  // list FILE [ENTRY|ENTRY...]: a progress list written and tagged as the game does, for
  // the saved progress level (ListAnswerPlass: for the whole game).
  add("list", "services", {{Kind::kWord, true}, {Kind::kText, true}}, "",
      [&m](A a, std::ostream&, std::string& why) {
        const std::string& name = a[0].text;
        bool known = false;
        for (std::string_view f : keys::kListFiles) known = known || f == name;
        if (!known) return why = "list needs one of the list files, not \"" + name + "\"", false;
        std::vector<std::u16string> entries;
        if (a[1].given)
          for (const auto& e : text::Split(text::ToUtf16(a[1].text), u'|')) entries.push_back(e);
        // The level is read from the prefs at this moment, so a `pref` that changes it has to come
        // before `list`.
        const int level = name == keys::kListAnswerPlass ? ListFile::kWholeGame
                                                         : m.services->prefs().Get(keys::kLevel);
        ListFile::Save(m.services->services(), entries, name, level);
        return true;
      });
  add("plain", "services", {word, {Kind::kText, true}}, "plain needs KEY TEXT",
      [&m](A a, std::ostream&, std::string&) {
        m.services->plain().SetString(a[0].text, a[1].text);
        return true;
      });
  add("counter", "services", {{Kind::kInt32}}, "counter needs an integer",
      [](A a, std::ostream&, std::string&) {
        GameManager::level_counter = static_cast<int>(a[0].integer);
        return true;
      });
  auto& ads = m.services->ads();
  const std::vector<std::pair<const char*, bool (platform::HeadlessAdClient::*)()>> ad_answers = {
      {"ad-response", &platform::HeadlessAdClient::RespondOldest},
      {"ad-open", &platform::HeadlessAdClient::Open},
      {"ad-close", &platform::HeadlessAdClient::Close},
      {"ad-reward", &platform::HeadlessAdClient::Reward}};
  for (const auto& [name, answer] : ad_answers) {
    const std::string none =
        std::string_view(name) == "ad-response" ? "no pending ad request" : "no ad is being shown";
    add(name, "services", {}, "", [&ads, answer, none](A, std::ostream&, std::string& why) {
      return (ads.*answer)() || (why = none, false);
    });
  }
  add("ad-error", "services", {{Kind::kRest, true}}, "",
      [&ads](A a, std::ostream&, std::string& why) {
        return ads.ErrorOldest(a[0].text) || (why = "no pending ad request", false);
      });
  add("ad-show-error", "services", {{Kind::kRest, true}}, "",
      [&ads](A a, std::ostream&, std::string& why) {
        return ads.ShowError(a[0].text) || (why = "no ad is being shown", false);
      });
  // buy-ok [PRODUCT [ORDER]]: another product, a repeated order, or with nothing pending
  // a stray callback to the last purchase's asker.
  add("buy-ok", "services", {opt_word, opt_word}, "buy-ok takes PRODUCT ORDER",
      [&m](A a, std::ostream&, std::string& why) {
        return m.services->billing().Succeed(a[0].text, a[1].text) ||
               (why = "no purchase was ever started", false);
      });
  add("owned", "services", {word, word}, "owned needs PRODUCT ORDER",
      [&m](A a, std::ostream&, std::string&) {
        m.services->billing().AddOwned(a[0].text, a[1].text);
        return true;
      });
  add("buy-fail", "services", {{Kind::kInt32}}, "buy-fail needs a code",
      [&m](A a, std::ostream&, std::string& why) {
        return m.services->billing().Fail(static_cast<int>(a[0].integer)) ||
               (why = "no pending purchase", false);
      });
  add("web", "services", {word, {Kind::kText}}, "web needs PATH BODY",
      [&m](A a, std::ostream&, std::string&) {
        // Only the exact text "offline" means a network failure; with a trailing space it is an
        // ordinary body, since this kind keeps spaces. Other bodies are unescaped, so a reply of
        // several lines fits on one script line.
        if (a[1].text == "offline")
          m.services->web().QueueOffline(a[0].text);
        else
          m.services->web().QueueReply(a[0].text, Unescape(a[1].text));
        return true;
      });

  // --- inspection ---------------------------------------------------------------------------
  add("screenshot", "inspection", {{Kind::kRest}}, "screenshot needs a file",
      [&m](A a, std::ostream&, std::string& why) {
        // Made on the first screenshot and kept for later ones, so a script without screenshots
        // builds none.
        if (!m.renderer)
          m.renderer = std::make_unique<backends::HeadlessRenderer>(m.assets, m.services->log());
        m.engine->Draw(*m.renderer);
        return m.renderer->SavePng(a[0].text) || (why = "cannot write " + a[0].text, false);
      });
  add("dump", "inspection", {}, "", [this, &m](A, std::ostream& out, std::string&) {
    // Written as one line. The JSON library's dump throws on text that is not valid UTF-8, and
    // `since` is cleared only after the output, so such a failure loses no events.
    out << Dump().dump() << "\n";
    out.flush();
    m.since = json::object();
    return true;
  });
  // expect POINTER JSON: the dump's value at the JSON pointer equals JSON.
  // expect-has POINTER JSON: the array there holds JSON, or the text there contains it.
  for (const char* name : {"expect", "expect-has"}) {
    const bool has = std::string_view(name) == "expect-has";
    add(name, "inspection", {word, {Kind::kRest}}, std::string(name) + " needs POINTER VALUE",
        [this, has](A a, std::ostream&, std::string& why) {
          const std::string& pointer = a[0].text;
          // With exceptions off, bad JSON gives a discarded value. Text has to be quoted in the
          // script: "Main" with its quotes is a value, a bare Main is not.
          json want = json::parse(a[1].text, nullptr, false);
          if (want.is_discarded()) return why = "not a JSON value: " + a[1].text, false;
          json got;
          try {
            // A malformed pointer and a missing key both throw and get the same reason. Dump
            // gathers new events without clearing them, so several `expect` lines can check the
            // same one.
            got = Dump().at(json::json_pointer(pointer));
          } catch (const std::exception&) {
            return why = "the dump has nothing at " + pointer, false;
          }
          bool ok = got == want;
          // In an array one element must equal the value as a whole; a part is enough only when
          // the value found is itself text. With one log line "a b", `expect-has /log "a"` fails
          // but `expect-has /log/0 "a"` succeeds. Other types do not match.
          if (has) {
            ok = false;
            if (got.is_array())
              for (auto& e : got) ok = ok || e == want;
            if (got.is_string() && want.is_string())
              ok = got.get<std::string>().find(want.get<std::string>()) != std::string::npos;
          }
          if (!ok)
            return why = "expected " + want.dump() + " at " + pointer + ", found " + got.dump(),
                   false;
          return true;
        });
  }
}

bool SimDriver::Execute(const std::string& raw, std::ostream& out, std::string& why) {
  // A script with CRLF line ends leaves a carriage return, which would otherwise become part of
  // the last argument; the copy lets it be trimmed.
  std::string line = raw;
  while (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return why = "unknown command \"\"", false;
  const size_t end = std::min(line.find(' ', start), line.size());
  const std::string cmd = line.substr(start, end - start);
  auto it = impl_->commands.find(cmd);
  if (it == impl_->commands.end()) return why = "unknown command \"" + cmd + "\"", false;
  const Command& c = it->second;
  std::vector<Value> args;
  // One space after the name is skipped, so that a text argument keeps any others. The clamp
  // covers a line that ends with the name: for `back`, end + 1 is 5 but the length is 4.
  if (!ParseArgs(c.params, std::string_view(line).substr(std::min(end + 1, line.size())), args))
    return why = c.usage.empty() ? cmd + ": bad arguments" : c.usage, false;
  return c.run(args, out, why);
}

void SimDriver::Collect() {
  Impl& m = *impl_;
  json& since = m.since;
  // Each key gets its array even when nothing happened, so `expect /log []` can succeed.
  for (const char* k :
       {"log", "opened", "intents", "requests", "ads", "billing", "sounds", "animations"})
    if (!since.contains(k)) since[k] = json::array();
  // Taking empties the recorder, so an event enters `since` once, however often Dump runs.
  for (auto& l : m.services->log().Take()) since["log"].push_back(l);
  for (auto& u : m.services->android().TakeOpened()) since["opened"].push_back(u);
  for (auto& i : m.services->android().TakeIntents()) {
    json extras = json::object();
    for (auto& [k, v] : i.extras) extras[k] = v;
    since["intents"].push_back({{"action", i.action},
                                {"data", i.data},
                                {"package", i.package},
                                {"type", i.type},
                                {"extras", extras}});
  }
  for (auto& r : m.services->web().TakeRequests()) {
    json headers = json::object();
    for (auto& [k, v] : r.headers) headers[k] = v;
    since["requests"].push_back({{"url", r.url}, {"headers", headers}});
  }
  for (auto& a : m.services->ads().TakeCalls())
    since["ads"].push_back({{"op", a.op}, {"zone", a.zone}});
  // For a consume call the `product` field carries the purchase token, so it is shown under that
  // name.
  for (auto& b : m.services->billing().TakeCalls())
    since["billing"].push_back(b.op == "consume" ? json{{"op", b.op}, {"token", b.product}}
                                                 : json{{"op", b.op}, {"product", b.product}});
  for (auto& snd : m.engine->TakeSounds()) since["sounds"].push_back(snd);
  for (auto& [field, state] : m.engine->TakeAnimations())
    since["animations"].push_back({{field, state}});
}

json SimDriver::Dump() {
  Impl& m = *impl_;
  engine::Scene* scene = m.engine->scene();
  json d;
  d["scene"] = scene ? json(scene->name()) : json(nullptr);
  d["frame"] = m.engine->frame();
  d["now"] = m.services->clock().NowLocal().Format();
  d["level_counter"] = GameManager::level_counter;
  d["level_answer"] = text::ToUtf8(GameManager::level_answer);
  d["win"] = GameManager::win;
  d["coin"] = static_cast<int>(GameManager::coin);

  json prefs = json::object();
  for (auto& [k, v] : m.services->prefs().Entries()) prefs[k] = PrefValue(v);
  d["prefs"] = prefs;
  json plain = json::object();
  for (auto& [k, v] : m.services->plain().Entries()) plain[k] = v;
  d["plain"] = plain;

  // What is on disk, read as the game reads it; bytes that are not UTF-8 show as U+FFFD.
  json files = json::object();
  for (std::string_view list : keys::kListFiles) {
    const std::string name(list);
    auto bytes = platform::ReadWholeFile(m.services->paths().Join(name));
    // A missing file shows as null, a file with no entries as an empty array.
    if (!bytes) {
      files[name] = nullptr;
      continue;
    }
    // Valid UTF-8 survives the trip to UTF-16 and back unchanged, so a difference means bad bytes.
    // The line is logged on each Dump, those run by `expect` included.
    if (text::ToUtf8(text::ToUtf16(*bytes)) != *bytes)
      m.services->log().Write(name + ": not UTF-8; the dump shows U+FFFD for the bad bytes");
    json entries = json::array();
    for (const auto& entry : ListFile::Decode(*bytes)) entries.push_back(text::ToUtf8(entry));
    files[name] = entries;
  }
  d["files"] = files;

  // Keys that components fill in; null where the scene has no such component.
  for (const std::string& k : engine::DumpKey::All()) d[k] = nullptr;
  d["quit"] = m.services->app().quit_requested;
  DumpFields fields;
  if (scene) {
    // Report writes straight into `d`, over the nulls set above, so this loop has to come after
    // them.
    for (engine::Component* c : scene->Components()) {
      fields.prefix = std::string(c->TypeName()) + ".";
      c->DescribeFields(fields);
      c->Report(d);
    }
  }
  d["objects"] = fields.objects;
  d["labels"] = fields.labels;

  d["offcanvas"] = OffCanvas(scene);
  // Runs after the file check, so that a line logged there is part of this same dump.
  Collect();
  for (auto& [k, v] : m.since.items()) d[k] = v;
  return d;
}

// Stops at the first failing line and returns 2, or returns 0 when the whole script ran; either
// way the engine is told to quit.
int SimDriver::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // script.
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why;
    bool ok = false;
    try {
      // Leading tabs are cut here, as Execute skips only spaces. An exception from a handler
      // becomes an ordinary failure of this line.
      ok = Execute(line.substr(first), out, why);
    } catch (const std::exception& e) {
      why = std::string("internal error: ") + e.what();
    }
    if (!ok) {
      err << "velkora-sim: line " << number << ": " << why << "\n";
      impl_->engine->Quit();
      return 2;
    }
  }
  impl_->engine->Quit();
  return 0;
}

// An option given twice keeps its last value. A false result with an empty `error` means that help
// was asked for, not that something is wrong.
bool ParseSimArgs(int argc, char** argv, SimOptions& o, std::optional<std::string>& script,
                  std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` past the value, so the loop does not read it again. The value is taken even if it
    // starts with a dash, which `--utc-offset -300` needs.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--data") {
      if (!value(v)) return false;
      o.data_dir = v;
    } else if (a == "--content") {
      if (!value(v)) return false;
      o.content_dir = v;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      long long n;
      if (!text::ParseInt(v, n) || n < 0) return error = "--seed needs a number", false;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--now") {
      if (!value(v)) return false;
      platform::DateTime dt;
      // Checked here but kept as text: the constructor parses it again and would use the real time
      // without a word if that failed.
      if (!ParseNow(v, dt)) return error = "--now needs YYYY-MM-DDTHH:MM:SS", false;
      o.now = v;
    } else if (a == "--utc-offset") {
      if (!value(v)) return false;
      long long n;
      if (!text::ParseInt(v, n) || n < -24 * 60 || n > 24 * 60)
        return error = "--utc-offset needs minutes", false;
      o.utc_offset_minutes = static_cast<int>(n);
    } else if (a == "--help" || a == "-h") {
      error = "";
      return false;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // A lone "-" does not count as an option and becomes the script name below.
      return error = "unknown option " + a, false;
    } else {
      if (script) return error = "only one script", false;
      script = a;
    }
  }
  return true;
}

}  // namespace velkora::app
