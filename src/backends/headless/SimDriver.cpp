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
#include "rewards/ShopCoin.h"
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

bool ParseNow(const std::string& text, platform::DateTime& out) {
  auto dt = platform::DateTime::ParseIso(text, platform::DateTimeKind::Local);
  if (!dt) return false;
  out = *dt;
  return true;
}

// The real current time as a local date-time at the given offset.
platform::DateTime RealNow(int utc_offset_minutes) {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::microseconds>(since_epoch).count() * 10;
  return platform::DateTime(platform::DateTime::kUnixEpochTicks + ticks +
                                int64_t{utc_offset_minutes} * platform::DateTime::kTicksPerMinute,
                            platform::DateTimeKind::Local);
}

json PrefValue(const std::string& v) {
  if (v == "true") return true;
  if (v == "false") return false;
  long long n = 0;
  if (text::ParseInt(v, n)) return n;
  return v;
}

}  // namespace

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
  m.content = content::Content::Load(
      options.content_dir ? *options.content_dir : content::Content::DefaultDir(), &problems);
  for (auto& p : problems) m.services->log().Write(p);
  m.context = std::make_unique<scenes::SceneContext>(scenes::SceneContext{m.content});
  scenes::RegisterScenes(*m.engine, *m.context);
}

SimDriver::~SimDriver() {
  Impl& m = *impl_;
  m.renderer.reset();
  m.session.reset();
  if (m.remove_data) {
    std::error_code ec;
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
    for (engine::GameObject* p = o->parent(); p && !clipped; p = p->parent())
      clipped = p->GetComponent<engine::ScrollView>() != nullptr;
    if (clipped) continue;
    engine::Rect r = o->transform().world_rect();
    const float hw = engine::kCanvasWidth / 2 + 0.5f, hh = engine::kCanvasHeight / 2 + 0.5f;
    if (r.x < -hw || r.y < -hh || r.x + r.w > hw || r.y + r.h > hh) out.push_back(o->name());
  }
  return out;
}

bool SimDriver::Execute(const std::string& raw, std::ostream& out, std::string& why) {
  Impl& m = *impl_;
  std::string line = raw;
  while (!line.empty() && line.back() == '\r') line.pop_back();
  // TEXT and BODY run to the end of the line, spaces included; other arguments do not.
  std::string text_rest = line;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  text_rest.erase(0, std::min(text_rest.size(), text_rest.find(cmd) + cmd.size()));
  if (!text_rest.empty() && text_rest[0] == ' ') text_rest.erase(0, 1);
  engine::Scene* scene = m.engine->scene();
  auto number = [&](const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(v);
  };
  auto integer = [&](const std::string& s, long long& v) { return text::ParseInt(s, v); };
  // Values the game keeps in an int: one that does not fit is a bad argument, not a wrap.
  auto int32 = [&](const std::string& s, long long& v) {
    return integer(s, v) && v >= std::numeric_limits<int>::min() &&
           v <= std::numeric_limits<int>::max();
  };

  if (cmd == "pref") {
    std::istringstream a(rest);
    std::string key, value;
    if (!(a >> key >> value)) return why = "pref needs KEY VALUE", false;
    long long n;
    if (value == "true" || value == "false")
      m.services->prefs().SetBool(key, value == "true");
    else if (int32(value, n))
      m.services->prefs().SetInt(key, static_cast<int>(n));
    else
      return why = "pref value must be an integer, true or false", false;
    return true;
  }
  if (cmd == "list") {
    // list FILE [ENTRY|ENTRY...]: a progress list written and tagged as the game does,
    // for the saved progress level (ListAnswerPlass: for the whole game).
    size_t sp = text_rest.find(' ');
    const std::string name = text_rest.substr(0, sp);
    bool known = false;
    for (std::string_view f : keys::kListFiles) known = known || f == name;
    if (!known) return why = "list needs one of the list files, not \"" + name + "\"", false;
    std::vector<std::u16string> entries;
    if (sp != std::string::npos)
      for (const auto& e : text::Split(text::ToUtf16(text_rest.substr(sp + 1)), u'|'))
        entries.push_back(e);
    const int level = name == keys::kListAnswerPlass ? ListFile::kWholeGame
                                                     : m.services->prefs().Get(keys::kLevel);
    ListFile::Save(m.services->services(), entries, name, level);
    return true;
  }
  if (cmd == "plain") {
    size_t sp = text_rest.find(' ');
    std::string key = text_rest.substr(0, sp);
    if (key.empty()) return why = "plain needs KEY TEXT", false;
    m.services->plain().SetString(key, sp == std::string::npos ? "" : text_rest.substr(sp + 1));
    return true;
  }
  if (cmd == "counter") {
    long long n;
    if (!int32(rest, n)) return why = "counter needs an integer", false;
    GameManager::level_counter = static_cast<int>(n);
    return true;
  }
  if (cmd == "load") {
    if (!m.session->Load(rest)) return why = "no scene named \"" + rest + "\"", false;
    return true;
  }
  if (cmd == "frame") {
    long long n = 1;
    if (!rest.empty() && (!integer(rest, n) || n < 0)) return why = "frame needs a count", false;
    m.session->Frames(n);
    return true;
  }
  if (cmd == "wait") {
    double s;
    if (!number(rest, s) || s < 0) return why = "wait needs seconds", false;
    m.session->Wait(s);
    return true;
  }
  if (cmd == "clock") {
    double s;
    if (!number(rest, s)) return why = "clock needs seconds", false;
    m.services->wall_clock().Shift(s);
    return true;
  }
  if (cmd == "tap-tile") {
    long long i;
    if (!integer(rest, i)) return why = "tap-tile needs a tile index", false;
    return m.session->TapTile(i, why);
  }
  if (cmd == "spell") {
    if (m.session->Tiles().empty()) return why = "this scene has no tiles", false;
    if (!m.session->Spell(text::ToUtf16(rest)))
      return why = "the board cannot spell \"" + rest + "\"", false;
    return true;
  }
  if (cmd == "solve") {
    // Spells every answer not found yet, in row order, each as `spell` would, and waits
    // for its row to count (0.5 s). For trying levels out.
    auto* rows = scene ? scene->FindComponent<InstantiateWord>() : nullptr;
    if (rows && rows->gm.empty()) {  // a scene loaded by the last command has not started yet
      Frame();
      scene = m.engine->scene();
      rows = scene ? scene->FindComponent<InstantiateWord>() : nullptr;
    }
    if (!rows) return why = "this scene has no answer rows", false;
    for (size_t j = 0; j < rows->gm.size(); ++j) {
      auto* row = rows->gm[j] ? rows->gm[j]->GetComponent<InstantiationLetter>() : nullptr;
      if (!row || row->win) continue;
      if (row->answer.empty()) continue;  // an empty answer is found by itself
      if (!Execute("spell " + text::ToUtf8(row->answer), out, why)) return false;
      for (int f = 0; f < 31; ++f) Frame();
    }
    return true;
  }
  if (cmd == "press") {
    std::string target = rest, arg;
    size_t sp = rest.find(' ');
    if (sp != std::string::npos) target = rest.substr(0, sp), arg = rest.substr(sp + 1);
    return m.session->Press(target, arg, why);
  }
  if (cmd == "click") {
    std::istringstream a(rest);
    double x, y;
    if (!(a >> x >> y)) return why = "click needs X Y", false;
    m.session->TapAt({static_cast<float>(x), static_cast<float>(y)});
    return true;
  }
  if (cmd == "wheel") {
    std::istringstream a(rest);
    double x, y, dy;
    if (!(a >> x >> y >> dy)) return why = "wheel needs X Y DY", false;
    m.engine->QueueInput({engine::InputEvent::Type::Wheel,
                          {static_cast<float>(x), static_cast<float>(y)},
                          static_cast<float>(dy)});
    Frame();
    return true;
  }
  if (cmd == "drag") {
    // A press, a move in ten steps (one frame each) and a release.
    std::istringstream a(rest);
    double x0, y0, x1, y1;
    if (!(a >> x0 >> y0 >> x1 >> y1)) return why = "drag needs X0 Y0 X1 Y1", false;
    auto at = [&](double t) {
      return engine::Vec2{static_cast<float>(x0 + (x1 - x0) * t),
                          static_cast<float>(y0 + (y1 - y0) * t)};
    };
    m.engine->QueueInput({engine::InputEvent::Type::PointerDown, at(0), 0});
    for (int i = 1; i <= 10; ++i) {
      m.engine->QueueInput({engine::InputEvent::Type::PointerMove, at(i / 10.0), 0});
      Frame();
    }
    m.engine->QueueInput({engine::InputEvent::Type::PointerUp, at(1), 0});
    Frame();
    return true;
  }
  if (cmd == "back") {
    m.session->Back();
    return true;
  }
  if (cmd == "pause" || cmd == "resume") {
    m.engine->Pause(cmd == "pause");
    return true;
  }
  auto& ads = m.services->ads();
  if (cmd == "ad-response") return ads.RespondOldest() || (why = "no pending ad request", false);
  if (cmd == "ad-error") return ads.ErrorOldest(rest) || (why = "no pending ad request", false);
  if (cmd == "ad-open") return ads.Open() || (why = "no ad is being shown", false);
  if (cmd == "ad-close") return ads.Close() || (why = "no ad is being shown", false);
  if (cmd == "ad-reward") return ads.Reward() || (why = "no ad is being shown", false);
  if (cmd == "ad-show-error") return ads.ShowError(rest) || (why = "no ad is being shown", false);
  if (cmd == "buy-ok") {
    // buy-ok [PRODUCT [ORDER]]: another product, a repeated order, or with nothing pending
    // a stray callback to the last purchase's asker.
    std::istringstream a(rest);
    std::string product, order;
    a >> product >> order;
    return m.services->billing().Succeed(product, order) ||
           (why = "no purchase was ever started", false);
  }
  if (cmd == "owned") {
    std::istringstream a(rest);
    std::string product, order;
    if (!(a >> product >> order)) return why = "owned needs PRODUCT ORDER", false;
    m.services->billing().AddOwned(product, order);
    return true;
  }
  if (cmd == "buy-fail") {
    long long code;
    if (!int32(rest, code)) return why = "buy-fail needs a code", false;
    return m.services->billing().Fail(static_cast<int>(code)) ||
           (why = "no pending purchase", false);
  }
  if (cmd == "web") {
    size_t sp = text_rest.find(' ');
    if (sp == std::string::npos) return why = "web needs PATH BODY", false;
    std::string path = text_rest.substr(0, sp), body = text_rest.substr(sp + 1);
    if (body == "offline")
      m.services->web().QueueOffline(path);
    else
      m.services->web().QueueReply(path, Unescape(body));
    return true;
  }
  if (cmd == "screenshot") {
    if (rest.empty()) return why = "screenshot needs a file", false;
    if (!m.renderer)
      m.renderer = std::make_unique<backends::HeadlessRenderer>(m.assets, m.services->log());
    m.engine->Draw(*m.renderer);
    if (!m.renderer->SavePng(rest)) return why = "cannot write " + rest, false;
    return true;
  }
  if (cmd == "dump") {
    out << Dump().dump() << "\n";
    out.flush();
    m.since = json::object();
    return true;
  }
  if (cmd == "expect" || cmd == "expect-has") {
    // expect POINTER JSON: the dump's value at the JSON pointer equals JSON.
    // expect-has POINTER JSON: the array there holds JSON, or the text there contains it.
    size_t sp = rest.find(' ');
    if (sp == std::string::npos) return why = cmd + " needs POINTER VALUE", false;
    json want = json::parse(rest.substr(sp + 1), nullptr, false);
    if (want.is_discarded()) return why = "not a JSON value: " + rest.substr(sp + 1), false;
    json got;
    try {
      got = Dump().at(json::json_pointer(rest.substr(0, sp)));
    } catch (const std::exception&) {
      return why = "the dump has nothing at " + rest.substr(0, sp), false;
    }
    bool ok = got == want;
    if (cmd == "expect-has") {
      ok = false;
      if (got.is_array())
        for (auto& e : got) ok = ok || e == want;
      if (got.is_string() && want.is_string())
        ok = got.get<std::string>().find(want.get<std::string>()) != std::string::npos;
    }
    if (!ok)
      return why =
                 "expected " + want.dump() + " at " + rest.substr(0, sp) + ", found " + got.dump(),
             false;
    return true;
  }
  why = "unknown command \"" + cmd + "\"";
  return false;
}

void SimDriver::Collect() {
  Impl& m = *impl_;
  json& since = m.since;
  for (const char* k :
       {"log", "opened", "intents", "requests", "ads", "billing", "sounds", "animations"})
    if (!since.contains(k)) since[k] = json::array();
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

  json files = json::object();
  for (std::string_view list : keys::kListFiles) {
    const std::string name(list);
    auto bytes = platform::ReadWholeFile(m.services->paths().Join(name));
    if (!bytes) {
      files[name] = nullptr;
      continue;
    }
    std::string s = *bytes;
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    json entries = json::array();
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\n' || s[i] == '\r') {
        entries.push_back(cur);
        cur.clear();
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      } else {
        cur.push_back(s[i]);
      }
    }
    if (!cur.empty()) entries.push_back(cur);
    files[name] = entries;
  }
  d["files"] = files;

  // Keys that components fill in; null where the scene has no such component.
  for (const char* k : {"level", "rows", "tiles", "seasons", "grid"}) d[k] = nullptr;
  d["quit"] = m.services->app().quit_requested;
  DumpFields fields;
  if (scene) {
    for (engine::Component* c : scene->Components()) {
      fields.prefix = std::string(c->TypeName()) + ".";
      c->DescribeFields(fields);
      c->Report(d);
    }
  }
  d["objects"] = fields.objects;
  d["labels"] = fields.labels;
  d["alarm"] = nullptr;
  if (scene)
    if (auto* shop = scene->FindComponent<ShopCoin>(); shop && shop->last_alarm)
      d["alarm"] = text::ToUtf8(*shop->last_alarm);

  d["offcanvas"] = OffCanvas(scene);
  Collect();
  for (auto& [k, v] : m.since.items()) d[k] = v;
  return d;
}

int SimDriver::Run(std::istream& script, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why;
    bool ok = false;
    try {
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

bool ParseSimArgs(int argc, char** argv, SimOptions& o, std::optional<std::string>& script,
                  std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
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
      return error = "unknown option " + a, false;
    } else {
      if (script) return error = "only one script", false;
      script = a;
    }
  }
  return true;
}

}  // namespace velkora::app
