/*
 * Fills in saved progress keys that are absent or 0, prints the coin total and arms a timer that
 * loads the play scene. The click handlers then load another scene, change the key-value store or
 * pass an address to the platform. The store is the only state the menu hands on to other scenes.
 * The timer is known by the name "LoadPlayScene", through which HoldAutoPlay and ResumeAutoPlay
 * cancel or rearm it. Separately, GetHtmlFromUri and IsConnected both run Probe, which reports
 * through htmlFromUri, connected and probeDone.
 */
#include "game/menus/front/CMenuBeginScript.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/platform/web_address.h"
#include "engine/platform/web_request.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/core/UpgradeGrowth.h"
#include "game/levels/LevelCount.h"
#include "game/menus/front/ConnectivityProbe.h"
#include "game/menus/front/FrontSound.h"

namespace gm {

namespace {
constexpr int kUnlockedCoins = 900000000;
constexpr float kAutoPlayDelay = 3.0f;

// Deactivates the whole game object, not just the click; a button left unassigned is skipped.
void Hide(Button* button) {
  if (button) button->gameObject().SetActive(false);
}
}  // namespace

void CMenuBeginScript::Describe(TypeBuilder<CMenuBeginScript>& t) {
  using M = CMenuBeginScript;
  t.field("textCoin", &M::textCoin)
      .field("btGameCenter", &M::btGameCenter)
      .field("btShareFace", &M::btShareFace)
      .field("AppID", &M::AppID)
      .field("Picture", &M::Picture)
      .field("Name", &M::Name)
      .field("Caption", &M::Caption)
      .field("Description", &M::Description)
      .field("probeTimeout", &M::probeTimeout)
      .field("htmlFromUri", &M::htmlFromUri)
      .field("connected", &M::connected)
      .field("probeDone", &M::probeDone)
      .method("clickPlay", &M::clickPlay)
      .method("LoadPlayScene", &M::LoadPlayScene)
      .method("HoldAutoPlay", &M::HoldAutoPlay)
      .method("ResumeAutoPlay", &M::ResumeAutoPlay)
      .method("clickMap", &M::clickMap)
      .method("clickHelp", &M::clickHelp)
      .method("clickRank", &M::clickRank)
      .method("clickQuit", &M::clickQuit)
      .method("clickLike", &M::clickLike)
      .method("cickGetCoin", &M::cickGetCoin)
      .method("ShowGameCenter", &M::ShowGameCenter)
      .method("ClickUnlockLevel", &M::ClickUnlockLevel)
      .method("ClickClear", &M::ClickClear)
      .method("ShareScoreOnFB", &M::ShareScoreOnFB)
      .method("ReplaceSpace", &M::ReplaceSpace)
      .method("ShareFaceSuccess", &M::ShareFaceSuccess)
      .method("ClickShareFace", &M::ClickShareFace)
      .method("GetHtmlFromUri", &M::GetHtmlFromUri)
      .method("IsConnected", &M::IsConnected);
}

// The batch lives until the end of the function, so all the seeding writes fall within it.
void CMenuBeginScript::Start() {
  KeyValueStore& store = engine().store();
  KeyValueStore::Batch batch(store);
  // A stored 0 counts as missing for the level keys.
  if (store.GetInt(MyConstant::keyNumberLevel) == 0) {
    store.SetInt(MyConstant::keyNumberLevel, kLevelCount);
  }
  // Levels count from 1. With 0 as the highest level reached, the level map would open no button
  // at all.
  if (store.GetInt(MyConstant::keyLevelMax) == 0) store.SetInt(MyConstant::keyLevelMax, 1);
  if (store.GetInt(MyConstant::keyLevelNow) == 0) store.SetInt(MyConstant::keyLevelNow, 1);
  // The amount stays 0 either way; the write only makes sure that the key exists.
  if (store.GetInt(MyConstant::keyCoin) == 0) store.SetInt(MyConstant::keyCoin, 0);
  // Here 0 is a valid stored value, so the test is for the key's presence and not for its number.
  if (!store.Has(MyConstant::Key_Rate_Number)) store.SetInt(MyConstant::Key_Rate_Number, 0);
  if (textCoin) {
    textCoin->text = engine().localization().Format(
        "TextYourCoin", {std::to_string(store.GetInt(MyConstant::keyCoin))});
  }
  Hide(btGameCenter);
  Invoke("LoadPlayScene", kAutoPlayDelay);
}

void CMenuBeginScript::clickPlay() {
  ButtonSound();
  engine().LoadScene(names::kPlayScene);
}

void CMenuBeginScript::LoadPlayScene() { engine().LoadScene(names::kPlayScene); }

void CMenuBeginScript::clickMap() {
  ButtonSound();
  engine().LoadScene(names::kMapScene);
}

void CMenuBeginScript::clickHelp() {
  ButtonSound();
  engine().LoadScene(names::kItemsScene);
}

void CMenuBeginScript::clickRank() {
  ButtonSound();
  engine().LoadScene(names::kRankingScene);
}

// Cancelling by name leaves the menu open for as long as nothing calls ResumeAutoPlay.
void CMenuBeginScript::HoldAutoPlay() { CancelInvoke("LoadPlayScene"); }

void CMenuBeginScript::ResumeAutoPlay() {
  // Drops a start that is still pending, so that two resumes in a row leave one timer with the
  // full 3 seconds and not two.
  CancelInvoke("LoadPlayScene");
  Invoke("LoadPlayScene", kAutoPlayDelay);
}

void CMenuBeginScript::clickQuit() { engine().platform().Quit(); }

void CMenuBeginScript::clickLike() { OpenStorePage(engine()); }

// Opens every level and fills the purse; the level to play next, keyLevelNow, is left as it was.
void CMenuBeginScript::ClickUnlockLevel() {
  KeyValueStore::Batch batch(engine().store());
  engine().store().SetInt(MyConstant::keyLevelMax, kLevelCount);
  engine().store().SetInt(MyConstant::keyCoin, kUnlockedCoins);
}

// Wipes every key, not just the menu's own. The answered mark of the age question goes too, so
// that scene asks again, and the next Start of this menu seeds the level keys afresh.
void CMenuBeginScript::ClickClear() { engine().store().DeleteAll(); }

// Turns "a b" into "a%20b" and copies every other character unchanged, so "&" or "%" pass through
// as they are. ShareScoreOnFB does not use it but encodes its texts with EncodeUrlComponent.
std::string CMenuBeginScript::ReplaceSpace(std::string val) const {
  std::string out;
  out.reserve(val.size());
  for (const char c : val) {
    if (c == ' ') {
      out += "%20";
    } else {
      out += c;
    }
  }
  return out;
}

void CMenuBeginScript::ShareScoreOnFB() {
  const int levelMax = engine().store().GetInt(MyConstant::keyLevelMax);
  // Replaces whatever Caption held before, so a caption set from outside does not survive a share.
  Caption = fmt::format("I just pass level {}  in game Gillmarsh! Can you beat it?", levelMax);
  const StoreLinks links = StoreLinks::Of(engine());
  // Each text is one value of the query, encoded so that none can end it or add keys (for the
  // game's own texts that is their spaces); the store link keeps its own "?" and "=".
  const std::string address = fmt::format(
      "{}/dialog/feed?app_id={}&link={}&picture={}&name={}&caption={}&description={}"
      "&redirect_uri={}/",
      links.socialAddress, EncodeUrlComponent(AppID), links.linkShareApp(),
      EncodeUrlComponent(Picture), EncodeUrlComponent(Name), EncodeUrlComponent(Caption),
      EncodeUrlComponent(Description), links.socialAddress);
  engine().platform().OpenUrl(address);
}

void CMenuBeginScript::ShareFaceSuccess() {
  KeyValueStore& store = engine().store();
  // Saturating, because a purse already close to the int limit must not wrap round to a negative
  // amount.
  const int coins =
      SaturatingAdd(store.GetInt(MyConstant::keyCoin), MyConstant::coinRewardShareFace);
  store.SetInt(MyConstant::keyCoin, coins);
  if (textCoin) {
    textCoin->text =
        engine().localization().Format("front.menu.coinAfterShare", {std::to_string(coins)});
  }
  Hide(btShareFace);
}

// A new probe replaces one still waiting.
Routine CMenuBeginScript::GetHtmlFromUri(std::string resource) {
  // Both names are stopped because both routines write the same three result fields. This function
  // is no coroutine itself, so the stops happen at the call and not at a later resume of the
  // returned routine.
  StopRoutine("GetHtmlFromUri");
  StopRoutine("IsConnected");
  return Probe(std::move(resource));
}

Routine CMenuBeginScript::IsConnected(std::string hostedURL) {
  return GetHtmlFromUri(std::move(hostedURL));
}

// The address is taken by value so that the coroutine owns it across its waits; a reference could
// outlive the caller's string.
Routine CMenuBeginScript::Probe(std::string url) {
  // Clears the last answer before the new request, so that a reader never takes an old result for
  // the new one.
  probeDone = false;
  htmlFromUri.clear();
  connected = false;
  const auto request = engine().web().Get(std::move(url), {probeTimeout, kProbeLength});
  while (!request->done()) co_await NextFrame{};
  htmlFromUri = HtmlFromResponse(request->response());
  // A successful answer is padded to 80 bytes, so a page with an empty body still counts as
  // connected. A failure or a status such as 404 gives "" and counts as not connected.
  connected = !htmlFromUri.empty();
  // Set last: whoever sees it true finds the other two fields already filled.
  probeDone = true;
}

}  // namespace gm
