#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input_router.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/levels/GamePlayScript.h"
#include "game/levels/LevelCount.h"
#include "game/menus/front/MenuPlayFishAble.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "game/sealife/BomScript.h"
#include "game/sealife/CFishScript.h"
#include "game/sealife/CItemSpeed.h"
#include "game/sealife/CNgocScript.h"
#include "game/sealife/ClockScript.h"

namespace gm {

namespace {
// A person needs a moment to read a panel before pressing.
constexpr double kThinkSeconds = 0.35;
// No panel the player knows keeps game time standing for more than a moment: this long, and
// the player is stuck.
constexpr double kStandingSeconds = 30;
constexpr int kSteerFinger = 1;
constexpr int kTapFinger = 0;
// How far above the hook the player looks for a fish, and for a pickup or pearl.
constexpr float kFishReach = 30;
constexpr float kPickupReach = 20;
// A hazard this far ahead and this close beside the course moves it this far aside.
constexpr float kHazardAhead = 8;
constexpr float kHazardWidth = 1.5f;
constexpr float kHazardDodge = 3;
}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, std::ostream& out, Skill skill, std::uint64_t seed)
    : engine_(engine), out_(out), skill_(skill), dice_(seed), raycaster_(engine) {}

int AutoPlayer::Coins() const { return engine_.store().GetInt(MyConstant::keyCoin); }
int AutoPlayer::Level() const { return engine_.store().GetInt(MyConstant::keyLevelNow); }

Button* AutoPlayer::FindBoundButton(std::string_view method) const {
  for (Component* c : engine_.world().FindComponentsOfType(engine_.types().Of<Button>())) {
    auto* b = static_cast<Button*>(c);
    for (const ButtonBinding& binding : b->onClick) {
      if (binding.method == method && UiInputRouter::IsTopmostAt(*b)) return b;
    }
  }
  return nullptr;
}

bool AutoPlayer::Tap(Button* button) {
  if (!button || !UiInputRouter::IsTopmostAt(*button)) return false;
  const auto rect = raycaster_.RectOf(button->gameObject());
  if (!rect) return false;
  tapping_ = rect->center();
  engine_.input().Feed(kTapFinger, TouchPhase::kBegan, *tapping_);
  return true;
}

bool AutoPlayer::TapBound(std::string_view method) { return Tap(FindBoundButton(method)); }

void AutoPlayer::Announce(const std::string& panel) {
  if (panel == lastPanel_) return;
  lastPanel_ = panel;
  if (onPanel) onPanel(panel);
}

void AutoPlayer::SeePanels() {
  auto* menu = engine_.world().FindObjectOfType<CMenuPlayScript>();
  auto* play = engine_.world().FindObjectOfType<GamePlayScript>();
  if (!menu || !play) {
    Announce("menu");
    return;
  }
  report_.highestLevel = std::max(report_.highestLevel, Level());
  if (Shown(play->BgWin) || Shown(play->BgLose)) {
    const bool won = Shown(play->BgWin);
    if (lastPanel_ != "level won" && lastPanel_ != "level lost") {
      (won ? report_.levelsWon : report_.levelsLost)++;
      LevelReport& level = ThisLevel();
      (won ? level.won : level.lost)++;
      if (won && level.triesToWin == 0) level.triesToWin = level.won + level.lost;
      if (report_.allWonMinutes < 0 && report_.wonInARow() >= kLevelCount) {
        report_.allWonMinutes = engine_.time().time / 60;
      }
      out_ << fmt::format("level {} {}: score {} of {}, coins {}, at {:.1f} min\n", Level(),
                          won ? "won" : "lost", play->levelScore, play->scoreMax, Coins(),
                          engine_.time().time / 60);
    }
    Announce(won ? "level won" : "level lost");
  } else if (Shown(menu->BgPreWin)) {
    if (lastPanel_ != "result panel") {
      lastCastFull_ = CGameManager::Instance && castFish_ >= CGameManager::Instance->GetHockSize();
      out_ << fmt::format(
          "cast {} at level {}: {} fish, {} to collect, tally {}\n", report_.casts, Level(),
          castFish_, menu->textPreWinCoin ? menu->textPreWinCoin->text : "?", play->cast.tally());
    }
    Announce("result panel");
  } else if (auto* start = engine_.world().FindObjectOfType<MenuPlayFishAble>();
             start && Shown(start->grFishNotAbleBegin)) {
    // Its dim comes first, its frame a moment later: the panel is there once START is.
    if (FindBoundButton("clickStartGame")) Announce("start panel");
  } else if (Shown(menu->BgWin)) {
    Announce("upgrade panel");
  } else if (Shown(menu->BgPlay)) {
    // Counted as it starts: the cast that the level's end brings up has no result panel.
    if (lastPanel_ != "cast") {
      ++report_.casts;
      ++ThisLevel().casts;
    }
    Announce("cast");
  }
}

bool AutoPlayer::BuyUpgrade() {
  CGameManager* gm = CGameManager::Instance;
  auto* menu = engine_.world().FindObjectOfType<CMenuPlayScript>();
  if (!gm || !menu) return false;
  const int coins = Coins();
  const int hookLevel = engine_.store().GetInt(MyConstant::keyIndexHockSize);
  const int lengthLevel = engine_.store().GetInt(MyConstant::keyIndexLength);
  // A bigger hook pays only once the hook comes up full; until it fills, it rises slowly.
  const bool canHook = coins >= gm->GetPriceHockSize() && lastCastFull_;
  const bool canLength = coins >= gm->GetPriceLength() && lengthLevel < 55;
  // Deeper water pays more: keep the line a step ahead of the hook's size.
  Button* pick = nullptr;
  if (canLength && (lengthLevel <= hookLevel || !canHook)) {
    pick = menu->btLength;
  } else if (canHook) {
    pick = menu->btHockSize;
  }
  if (!pick || !Tap(pick)) return false;
  ++report_.upgrades;
  ++ThisLevel().upgrades;
  out_ << fmt::format("  buys {} (coins {})\n",
                      pick == menu->btLength ? "line length" : "hook size", coins);
  return true;
}

// What the finger heads for on the way up: the nearest good catch above the hook (a fish, a
// clock, a speed-up, a pearl in an open clam), moved aside from a bomb or a big fish in its
// way while the hook still has room.
float AutoPlayer::SteerTarget(const Vec3& hook, bool room) {
  float bestX = hook.x;
  float bestDy = std::numeric_limits<float>::max();
  const auto consider = [&](const Vec3& p, float reach) {
    const float dy = p.y - hook.y;
    if (dy < -0.5f || dy > reach || dy >= bestDy) return;
    bestDy = dy;
    bestX = p.x;
  };
  World& world = engine_.world();
  if (room) {
    for (GameObject* f : world.FindAllWithTag(names::kFishTag)) {
      auto* fish = f->GetComponent<CFishScript>();
      if (!fish || fish->isBigFish || fish->fishAction != EnumFishAction::Boi) continue;
      if (skill_.letGo > 0 && dice_.Value() < skill_.letGo) continue;
      consider(f->transform().position(), kFishReach);
    }
  }
  // Pickups and pearls take no room on the hook: worth a detour even when it is full.
  if (skill_.takesPickups) {
    for (Component* c : world.FindComponentsOfType(engine_.types().Of<ClockScript>())) {
      if (static_cast<ClockScript*>(c)->action == ClockAction::move) {
        consider(c->transform().position(), kPickupReach);
      }
    }
    for (Component* c : world.FindComponentsOfType(engine_.types().Of<CItemSpeed>())) {
      if (static_cast<CItemSpeed*>(c)->action == ItemSpeedAction::moveUp) {
        consider(c->transform().position(), kPickupReach);
      }
    }
    for (Component* c : world.FindComponentsOfType(engine_.types().Of<CNgocScript>())) {
      consider(c->transform().position(), kPickupReach);
    }
  }
  if (!room || !skill_.dodges) return bestX;
  // A bomb goes off only while the hook has room; a big fish costs its score.
  hazards_.clear();
  for (Component* c : world.FindComponentsOfType(engine_.types().Of<BomScript>())) {
    hazards_.push_back(c->transform().position());
  }
  for (GameObject* f : world.FindAllWithTag(names::kFishTag)) {
    auto* fish = f->GetComponent<CFishScript>();
    if (fish && fish->isBigFish && fish->fishAction == EnumFishAction::Boi) {
      hazards_.push_back(f->transform().position());
    }
  }
  for (const Vec3& h : hazards_) {
    const float dy = h.y - hook.y;
    if (dy < -0.5f || dy > kHazardAhead || std::abs(h.x - bestX) > kHazardWidth) continue;
    bestX = h.x + (bestX >= h.x ? kHazardDodge : -kHazardDodge);
  }
  return bestX;
}

void AutoPlayer::Steer() {
  DayCauScript* lineScript = FindLine(engine_.world());
  LuoiCauScript* hook = FindHook(engine_.world());
  Camera* camera = Camera::Main(engine_.world());
  const bool rising =
      lineScript && hook && camera && Playing() && lineScript->typeAction == TypeAction::KeoCau;
  if (!rising) {
    if (steering_) engine_.input().Feed(kSteerFinger, TouchPhase::kEnded, {0, 0});
    steering_ = false;
    riseStartedAt_ = -1;
    return;
  }
  castFish_ = LuoiCauScript::numberFishNow;
  const double now = engine_.time().time;
  if (riseStartedAt_ < 0) {
    riseStartedAt_ = now;
    lookedAt_ = -1;
  }
  // Late to react, it lets the hook rise as it turned until the finger comes down.
  if (now - riseStartedAt_ < skill_.steerAfter) return;
  const Vec3 h = hook->transform().position();
  if (lookedAt_ < 0 || now - lookedAt_ >= skill_.lookEvery) {
    lookedAt_ = now;
    aimX_ = SteerTarget(h, !hook->CheckNumberFishFull());
    if (skill_.aimOff > 0) aimX_ += dice_.Range(-skill_.aimOff, skill_.aimOff);
  }
  const float x = aimX_;
  const Vec2 screen = engine_.platform().screenSize;
  Vec3 point = camera->WorldToScreenPoint(Vec3(x, h.y, 0));
  point.x = std::clamp(point.x, 1.0f, screen.x - 1);
  // Hold the finger low on the screen, away from the buttons at the top.
  point.y = screen.y * 0.3f;
  engine_.input().Feed(kSteerFinger, steering_ ? TouchPhase::kMoved : TouchPhase::kBegan,
                       Vec2(point.x, point.y));
  steering_ = true;
}

AutoPlayer::LevelReport& AutoPlayer::ThisLevel() { return report_.levels[Level()]; }

int AutoPlayer::Report::wonInARow() const {
  int n = 0;
  while (true) {
    const auto it = levels.find(n + 1);
    if (it == levels.end() || it->second.won == 0) return n;
    ++n;
  }
}

// Every rise of the coins is an earning of the level being played: a collect, or the level's
// end paying the cast that was still waiting. Falls are purchases.
void AutoPlayer::CountCoins() {
  const int coins = Coins();
  if (lastCoins_ && coins > *lastCoins_) {
    report_.coinsCollected += coins - *lastCoins_;
    ThisLevel().coinsEarned += coins - *lastCoins_;
  }
  lastCoins_ = coins;
}

// A locked kind makes some slots release big fish, which cost points: a player buys it when
// the price is small beside the coins.
bool AutoPlayer::BuyFishKind() {
  constexpr int kSpendShare = 4;
  for (Component* c : engine_.world().FindComponentsOfType(engine_.types().Of<Button>())) {
    auto* b = static_cast<Button*>(c);
    for (const ButtonBinding& binding : b->onClick) {
      if (binding.method != "clickUnlock" || !UiInputRouter::IsTopmostAt(*b)) continue;
      auto* start = engine_.world().FindObjectOfType<MenuPlayFishAble>();
      if (!start || binding.args.empty() || !binding.args[0].is_number_integer()) continue;
      const int kind = binding.args[0].get<int>();
      if (kind < 1 || static_cast<std::size_t>(kind) > start->pireFishs.size()) continue;
      const int price = start->pireFishs[static_cast<std::size_t>(kind) - 1];
      if (price * kSpendShare > Coins()) continue;
      if (!Tap(b)) continue;
      out_ << fmt::format("  unlocks fish kind {} (coins {})\n", kind, Coins());
      return true;
    }
  }
  return false;
}

// Names what stands on screen, so that a panel this player does not know can be taught.
void AutoPlayer::WatchGameTime() {
  const double now = engine_.time().time;
  if (now != lastGameTime_) {
    lastGameTime_ = now;
    gameTimeMovedAt_ = realTime_;
    return;
  }
  if (stuck_ || realTime_ - gameTimeMovedAt_ < kStandingSeconds) return;
  stuck_ = true;
  std::string onTop;
  for (Component* c : engine_.world().FindComponentsOfType(engine_.types().Of<Button>())) {
    auto* b = static_cast<Button*>(c);
    if (!UiInputRouter::IsTopmostAt(*b)) continue;
    if (!onTop.empty()) onTop += ", ";
    onTop += engine_.world().PathOf(b->gameObject());
    for (std::size_t i = 0; i < b->onClick.size(); ++i) {
      onTop += fmt::format("{}{}", i ? " " : " (", b->onClick[i].method);
    }
    if (!b->onClick.empty()) onTop += ")";
  }
  out_ << fmt::format(
      "stuck: game time has stood at {:.1f} min for {:.0f} s (time scale {}), last on the {}; "
      "on top: {}\n",
      now / 60, realTime_ - gameTimeMovedAt_, engine_.time().timeScale,
      lastPanel_.empty() ? "first screen" : lastPanel_, onTop.empty() ? "no button" : onTop);
}

void AutoPlayer::Think() {
  if (tapping_) {
    engine_.input().Feed(kTapFinger, TouchPhase::kEnded, *tapping_);
    tapping_.reset();
    nextActionTime_ = realTime_ + kThinkSeconds;
    return;
  }
  realTime_ += engine_.time().unscaledDeltaTime;
  WatchGameTime();
  CountCoins();
  SeePanels();
  Steer();
  if (steering_ || realTime_ < nextActionTime_) return;

  auto* menu = engine_.world().FindObjectOfType<CMenuPlayScript>();
  if (!menu) {
    // The age gate waits for an answer; the main menu starts play by itself.
    TapBound("OpenScene");
    return;
  }
  // Popups first: the earnings of the time away (doubled where offered), the rate and hook
  // gift popups, a missing connection.
  if (Tap(menu->btDoubleCollect) || Tap(menu->btCollectOfflineEarn) ||
      Tap(menu->btCloseNoInternet) || TapBound("ClickCloseRatePopup") ||
      Tap(menu->btClockHockPopup) || TapBound("clickClosePopup") || BuyFishKind() ||
      TapBound("clickStartGame") || TapBound("clickNextLevel") || TapBound("clickReplayLevel")) {
    return;
  }
  if (Shown(menu->BgPreWin)) {
    // Whichever collect the panel offers: a multiplied one when there is one.
    if (Shown(&menu->btCollectX6->gameObject()) && Tap(menu->btCollectX6)) return;
    if (Shown(&menu->btCollectX3->gameObject()) && Tap(menu->btCollectX3)) return;
    Tap(menu->btCollectPreWin);
    return;
  }
  if (Shown(menu->BgWin) && !BuyUpgrade()) TapBound("clickRestart");
}

void AutoPlayer::PrintSummary(double minutes) const {
  out_ << fmt::format(
      "summary: {:.1f} minutes of game time, {} casts, {} levels won, {} lost, reached level {}, "
      "{} coins collected, {} upgrades, {} coins left\n",
      minutes, report_.casts, report_.levelsWon, report_.levelsLost, report_.highestLevel,
      report_.coinsCollected, report_.upgrades, Coins());
  for (const auto& [level, r] : report_.levels) {
    out_ << fmt::format(
        "summary: level {}: {} casts, {} coins earned, {} upgrades bought, {} won, {} lost\n",
        level, r.casts, r.coinsEarned, r.upgrades, r.won, r.lost);
  }
  for (const auto& [level, r] : report_.levels) {
    out_ << (r.triesToWin > 0
                 ? fmt::format("summary: level {} first won at try {}\n", level, r.triesToWin)
                 : fmt::format("summary: level {} not won in {} tries\n", level, r.lost));
  }
  const bool goal = report_.levelsWon >= 1 && report_.highestLevel >= 3;
  out_ << (goal ? "summary: won level 1 and reached level 3 or further\n"
                : "summary: did NOT win level 1 and reach level 3\n");
  const int inARow = report_.wonInARow();
  out_ << (inARow >= kLevelCount
               ? fmt::format("summary: won every level from 1 to {} (the last at {:.1f} min)\n",
                             kLevelCount, report_.allWonMinutes)
               : fmt::format("summary: won levels 1 to {} of {}\n", inARow, kLevelCount));
}

}  // namespace gm
