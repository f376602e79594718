/*
 * Sends a text recommendation through an Android intent. shareGame starts a coroutine that waits
 * for the end of the frame, builds the message from matn and the link, and starts the activity;
 * the dump then shows how many times it got that far.
 */
#include "promo/ShareScreenshot.h"

#include <nlohmann/json.hpp>

#include "engine/DumpKey.h"
#include "engine/Operations.h"
#include "engine/Services.h"
#include "platform/AndroidBridge.h"
#include "platform/Intent.h"

namespace velkora {

const engine::DumpKey kShareScreenshotKey("ShareScreenshot");

// Lines 1 and 3 hold zero-width non-joiners (U+200C) inside three words: بی‌نهایت,
// کلمه‌ای and می‌کنی. They are part of the text.
const std::string& ShareScreenshot::Text() {
  static const std::string text =
      "بازی کن و ذهنت رو با یه بازی بی\u200Cنهایت جذاب و اعتیادآور تمرین بده!\n"
      "سر نخ رو ببین و کلمات رو پیدا کن! چقدر تو حل جدول خوبی؟\n"
      "به بازی های کلمه\u200Cای علاقه داری؟ فکر می\u200Cکنی چقدر توی پیدا کردن کلمات ماهری؟\n"
      "ولکورا یه بازی کاملا جدید توی سبک کلمات اینجاست تا لحظه های کسل کنندتون رو پر از شادی و "
      "سرگرمی کنه!";
  return text;
}

// matn starts as a copy of the fixed text, and Message reads matn, so a later change to it goes
// into the next share.
ShareScreenshot::ShareScreenshot(std::string link) : matn(Text()), link_(std::move(link)) {}

std::string ShareScreenshot::Message() const {
  return matn + "\n\n " + link_;
}

void ShareScreenshot::shareGame() {
  StartCoroutine(captureScreenshot());
}

engine::Task ShareScreenshot::captureScreenshot() {
  co_await engine::EndOfFrame();
  auto& android = services().android;
  // A development environment ends the coroutine here: no intent is started and shares_ stays as
  // it was.
  if (android.IsDevelopmentEnvironment()) co_return;
  platform::Intent intent;
  // The action and extra names are read from Android's own Intent class rather than spelled out
  // here.
  intent.action = android.StaticField("android.content.Intent", "ACTION_SEND");
  intent.extras.push_back({android.StaticField("android.content.Intent", "EXTRA_TEXT"), Message()});
  intent.type = "image/jpeg";
  android.StartActivity(intent);
  ++shares_;
}

void ShareScreenshot::RegisterOperations(engine::Operations& ops) {
  ops.Add("shareGame", [this] { shareGame(); });
}

void ShareScreenshot::Report(nlohmann::json& dump) const {
  dump[kShareScreenshotKey.name()] = {
      {"resWidth", resWidth}, {"resHeight", resHeight}, {"matn", matn}, {"shares", shares_}};
}

}  // namespace velkora
