/*
 * Watches two numbers in LateUpdate, the level score and the number in the coin total's text, and
 * sends pooled coins flying when one of them rises. Launch gives idle coins a path and a staggered
 * wait, Fly moves them in the same frame and later ones, and Bump records each landing. LateUpdate
 * then lets the bumps fade and writes them to the targets' scale. Positions are compared in canvas
 * units, which CentreOf provides along with the factor kept in unit_.
 */
#include "game/look/CoinFlights.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/GamePlayScript.h"
#include "game/look/CountUp.h"

namespace gm {

void CoinFlights::Describe(TypeBuilder<CoinFlights>& t) {
  t.field("gamePlay", &CoinFlights::gamePlay)
      .field("basket", &CoinFlights::basket)
      .field("tally", &CoinFlights::tally)
      .field("collectFrom", &CoinFlights::collectFrom)
      .field("collectTo", &CoinFlights::collectTo)
      .field("coinTotal", &CoinFlights::coinTotal)
      .field("seconds", &CoinFlights::seconds)
      .field("stagger", &CoinFlights::stagger)
      .field("coinsPerCatch", &CoinFlights::coinsPerCatch)
      .field("coinsPerCollect", &CoinFlights::coinsPerCollect)
      .field("bump", &CoinFlights::bump);
}

void CoinFlights::Start() {
  for (GameObject* child : gameObject().children()) {
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    child->SetActive(false);
    coins_.push_back({child, rect, {}, {}, {}, 0, 0, false, nullptr});
  }
  play_ = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  // The score at the start is the baseline, so money already counted launches nothing.
  if (play_) lastScore_ = play_->levelScore;
}

int CoinFlights::flying() const {
  return static_cast<int>(
      std::count_if(coins_.begin(), coins_.end(), [](const Coin& c) { return c.flying; }));
}

// In canvas units from the screen's bottom left, as the coins are placed.
std::optional<Vec2> CoinFlights::CentreOf(GameObject* ui) {
  if (!ui || !ui->activeInHierarchy()) return std::nullopt;
  if (!raycaster_) raycaster_.emplace(engine());
  const auto rect = raycaster_->RectOf(*ui);
  // Written as a negated test so that a NaN unit is turned away as well as zero, before the
  // division below.
  if (!rect || !(rect->unit > 0)) return std::nullopt;
  // Kept for LateUpdate, which needs the same factor to convert the basket's place on screen.
  unit_ = rect->unit;
  return rect->center() / rect->unit;
}

void CoinFlights::LateUpdate() {
  const float dt = engine().time().unscaledDeltaTime;
  // The result panel is gone by the time the total rises: remember where its coins were.
  if (auto at = CentreOf(collectFrom)) {
    collectFromAt_ = at;
    sinceCollectSeen_ = 0;
  } else {
    sinceCollectSeen_ += dt;
  }
  if (play_) {
    const int now = play_->levelScore;
    if (now > lastScore_ && basket) {
      if (Camera* camera = Camera::Main(engine().world())) {
        const Vec3 v = camera->WorldToViewportPoint(basket->transform().position());
        const Vec2 screen = engine().platform().screenSize;
        // Called as much for its side effect as for its answer: it refreshes unit_ just before the
        // division. A hidden tally gives no centre, and then no coins start.
        if (CentreOf(tally)) {
          // A share of the screen times its size, divided by the unit: 0.5 of a 1080 wide screen
          // at unit 2 becomes 270.
          Launch(Vec2(v.x, v.y) * screen / unit_, tally,
                 static_cast<int>(std::lround(coinsPerCatch)));
        }
      }
    }
    // Stored even when nothing was launched, so a missed rise is not made up later and a fall sets
    // a new baseline.
    lastScore_ = now;
  }
  if (coinTotal) {
    const CountUp::Number n = CountUp::FindNumber(coinTotal->text);
    if (n.found) {
      // Only a rise that follows the result panel is a collect.
      if (haveTotal_ && n.value > lastTotal_ && collectFromAt_ && sinceCollectSeen_ < 0.5f) {
        Launch(*collectFromAt_, collectTo, static_cast<int>(std::lround(coinsPerCollect)));
      }
      lastTotal_ = n.value;
      haveTotal_ = true;
    }
  }
  Fly(dt);
  // Fades by 3 per second, so a bump of 0.35 is gone in about 0.12 seconds.
  tallyBump_ = std::max(0.0f, tallyBump_ - dt * 3);
  totalBump_ = std::max(0.0f, totalBump_ - dt * 3);
  for (auto [target, amount] : {std::pair{tally, tallyBump_}, std::pair{collectTo, totalBump_}}) {
    if (!target) continue;
    const float s = 1 + amount;
    target->transform().SetLocalScale(Vec3(s, s, 1));
  }
}

void CoinFlights::Launch(Vec2 from, GameObject* to, int count) {
  const auto end = CentreOf(to);
  if (!end) return;
  float wait = 0;
  // Coins still in use are passed over, and when the pool runs out the rest of the count is
  // dropped.
  for (Coin& coin : coins_) {
    if (count <= 0) break;
    if (coin.flying) continue;
    coin.from = from + Vec2(random_.Range(-14, 14), random_.Range(-10, 10));
    coin.to = *end;
    // Each coin swings out to its own side before it turns to the target.
    const Vec2 mid = (coin.from + coin.to) * 0.5f;
    // The path turned a quarter turn and shortened: from (0, 0) to (100, 0) it is (0, 35), so the
    // bend point lies at x = 50 with y between -35 and 35.
    const Vec2 across = Vec2(-(coin.to.y - coin.from.y), coin.to.x - coin.from.x) * 0.35f;
    coin.bend = mid + across * random_.Range(-1, 1);
    coin.wait = wait;
    coin.age = 0;
    coin.flying = true;
    coin.target = to;
    coin.rect->anchoredPosition = coin.from;
    wait += stagger;
    --count;
  }
}

void CoinFlights::Fly(float dt) {
  for (Coin& coin : coins_) {
    if (!coin.flying) continue;
    coin.age += dt;
    // A waiting coin stays hidden but already counts as flying, so another launch cannot take it.
    if (coin.age < coin.wait) continue;
    const float t = std::min(1.0f, (coin.age - coin.wait) / std::max(seconds, 0.01f));
    if (t >= 1) {
      coin.flying = false;
      coin.object->SetActive(false);
      Bump(coin.target, bump);
      continue;
    }
    if (!coin.object->activeSelf()) coin.object->SetActive(true);
    // Slow at the start, fast at the end, along a curve through the bend point.
    const float e = t * t;
    // A quadratic Bezier curve. Halfway in time e is 0.25, and the weights of start, bend and end
    // are 0.5625, 0.375 and 0.0625.
    const Vec2 p = (1 - e) * (1 - e) * coin.from + 2 * (1 - e) * e * coin.bend + e * e * coin.to;
    coin.rect->anchoredPosition = p;
    const float s = 1.15f - 0.45f * e;
    coin.object->transform().SetLocalScale(Vec3(s, s, 1));
  }
}

void CoinFlights::Bump(GameObject* target, float amount) {
  // The larger value wins instead of the sum, so coins landing close together do not swell the
  // target without limit. The tests are separate because one object may be both targets.
  if (target == tally) tallyBump_ = std::max(tallyBump_, amount);
  if (target == collectTo) totalBump_ = std::max(totalBump_, amount);
}

}  // namespace gm
