#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/GamePlayScript.h"
#include "game/look/Celebration.h"
#include "game/look/CoinFlights.h"
#include "game/look/CountUp.h"
#include "game/look/ResultTitle.h"
#include "game/look/ScoreFloat.h"
#include "game/look/look_play_scene.h"
#include "game/menus/play/CMenuPlayScript.h"

namespace gm::test {
namespace {

class Juice : public LookPlayScene {
 protected:
  GamePlayScript& Play() { return *At("GamePlay").GetComponent<GamePlayScript>(); }
  std::vector<ScoreFloat*> Floats() {
    std::vector<ScoreFloat*> out;
    for (Component* c : world().FindComponentsOfType(engine().types().Of<ScoreFloat>())) {
      out.push_back(static_cast<ScoreFloat*>(c));
    }
    return out;
  }
  // The floating text that reads `words`.
  ScoreFloat* FloatReading(const std::string& words) {
    for (ScoreFloat* f : Floats()) {
      if (f->gameObject().GetComponent<Text>()->text == words) return f;
    }
    return nullptr;
  }
  bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
};

bool Overlap(Vec2 aMin, Vec2 aMax, Vec2 bMin, Vec2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

// Six catches landing at once: six texts, none on another, all under the top bar, each rising
// and fading over its second, then gone as the rule says.
TEST_F(Juice, LandingTextsFloatApartRiseAndFade) {
  Open(1);
  StartLevel();
  for (int i = 0; i < 6; ++i) Play().UpdateScore(10 + i);
  Frames(1, kStep);
  std::vector<ScoreFloat*> floats = Floats();
  ASSERT_EQ(floats.size(), 6u);
  std::vector<std::pair<Vec2, Vec2>> boxes;
  std::vector<float> startY;
  for (ScoreFloat* f : floats) {
    Vec2 min;
    Vec2 max;
    ASSERT_TRUE(f->Box(min, max));
    EXPECT_LT(max.y, 960 - 170) << "under the top bar";
    for (const auto& [oMin, oMax] : boxes) EXPECT_FALSE(Overlap(min, max, oMin, oMax));
    boxes.emplace_back(min, max);
    startY.push_back(min.y);
    EXPECT_GT(f->gameObject().GetComponent<Text>()->outlineWidth, 0) << "outlined";
  }
  Frames(30, kStep);
  for (std::size_t i = 0; i < floats.size(); ++i) {
    Vec2 min;
    Vec2 max;
    ASSERT_TRUE(floats[i]->Box(min, max));
    EXPECT_GT(min.y, startY[i] + 20) << "rises";
    EXPECT_GT(max.x - min.x, boxes[i].second.x - boxes[i].first.x) << "grows";
    const Text* text = floats[i]->gameObject().GetComponent<Text>();
    EXPECT_LT(text->color.a, 1) << "fades";
    EXPECT_GT(text->color.a, 0);
  }
  Frames(25, kStep);
  EXPECT_TRUE(Floats().empty()) << "gone after the rule's second";
}

// A landing sends coins from the basket to the tally, which counts up to the new value while
// the game's own text holds that value from the start (and is not drawn); the basket hops.
TEST_F(Juice, ALandingFliesCoinsToATallyThatCountsUp) {
  Open(1);
  StartLevel();
  auto* flights = At("Canvas/CoinFlights").GetComponent<CoinFlights>();
  Text* truth = At("Canvas/TopBar/GoalPill/Text").GetComponent<Text>();
  Text* shown = At("Canvas/TopBar/GoalPill/Shown").GetComponent<Text>();
  auto* basket = At("gioCa").GetComponent<SpriteRenderer>();
  Frames(2, kStep);
  const std::string goal = "/" + std::to_string(Play().scoreMax);
  ASSERT_EQ(shown->text, "0" + goal);
  const float restY = basket->drawOffset.y;

  Play().UpdateScore(240);
  EXPECT_EQ(truth->text, "240" + goal);
  EXPECT_EQ(truth->color.a, 0) << "the true text is not drawn";
  Frames(5, kStep);
  EXPECT_GT(flights->flying(), 0);
  EXPECT_EQ(shown->text, "0" + goal) << "waits for the coins";
  EXPECT_GT(basket->drawOffset.y, restY + 0.1f) << "the basket hops";
  Frames(35, kStep);
  const CountUp::Number between = CountUp::FindNumber(shown->text);
  EXPECT_GT(between.value, 0);
  EXPECT_LT(between.value, 240) << shown->text;
  Frames(60, kStep);
  EXPECT_EQ(flights->flying(), 0);
  EXPECT_EQ(shown->text, "240" + goal);
}

// Collecting flies coins from the result panel to the coin total, which counts up to the new
// total the game has already saved and written.
TEST_F(Juice, ACollectFliesCoinsToTheCoinTotal) {
  Open(1);
  StartLevel();
  auto* menu = At("Menu").GetComponent<CMenuPlayScript>();
  auto* flights = At("Canvas/CoinFlights").GetComponent<CoinFlights>();
  Text* shown = At("Canvas/BgWin/CoinTotal/Shown").GetComponent<Text>();
  Play().cast.Reset(300);
  menu->ShowPreWin();
  Frames(10, kStep);
  Tap("Canvas/BgPreWin/Panel/btCollectPreWin");
  EXPECT_EQ(menu->textCoinTotal->text, "$300");
  Frames(3, kStep);
  EXPECT_GT(flights->flying(), 0);
  EXPECT_EQ(shown->text, "$0");
  Frames(120, kStep);
  EXPECT_EQ(flights->flying(), 0);
  EXPECT_EQ(shown->text, "$300");
}

// A duck bite at the surface while the camera is deep shows where the player is looking: at
// the top edge, in red, with a mark pointing up. A gain seen where it happened has no mark.
TEST_F(Juice, ALossAboveTheScreenShowsAtTheTopEdgeWithAMarkPointingUp) {
  Open(1);
  StartLevel();
  Cast();
  ASSERT_TRUE(RunUntil([&] { return Hook().transform().position().y < -18; }, 500));
  Play().UpdateScore(-30, LossCause::kDuck);
  Frames(1, kStep);
  ScoreFloat* loss = FloatReading("\u2212$30");
  ASSERT_NE(loss, nullptr);
  Vec2 min;
  Vec2 max;
  ASSERT_TRUE(loss->Box(min, max));
  EXPECT_LT(max.y, 960 - 170) << "under the top bar";
  EXPECT_GT(min.y, 960 - 400) << "at the top edge";
  const Color red = loss->gameObject().GetComponent<Text>()->color;
  EXPECT_GT(red.r, 2 * red.g);
  EXPECT_TRUE(loss->aboveMark->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/BgPreWin"); }));
  Frames(60, kStep);
  Play().UpdateScore(25);
  Frames(1, kStep);
  ScoreFloat* gain = FloatReading("+$25");
  ASSERT_NE(gain, nullptr);
  EXPECT_FALSE(gain->aboveMark->activeSelf());
  const Color gold = gain->gameObject().GetComponent<Text>()->color;
  EXPECT_LT(gold.r, 2 * gold.g);
}

// The result title says what the amount shown is.
TEST_F(Juice, TheResultTitleMatchesTheCatch) {
  Open(1);
  StartLevel();
  auto* menu = At("Menu").GetComponent<CMenuPlayScript>();
  Text* title = At("Canvas/BgPreWin/Panel/Title").GetComponent<Text>();
  const int goal = Play().scoreMax;
  ASSERT_GT(goal, 0);
  struct Case {
    int score;
    LossCause cause;
    const char* key;
  };
  for (const Case c :
       {Case{0, LossCause::kNone, "ResultNothing"}, Case{-40, LossCause::kBigFish, "ResultLoss"},
        Case{-100, LossCause::kBomb, "ResultLossBomb"},
        Case{-30, LossCause::kDuck, "ResultLossDuck"}, Case{1, LossCause::kNone, "ResultGood"},
        Case{goal, LossCause::kNone, "ResultTitle"}}) {
    SCOPED_TRACE(c.score);
    Play().cast.Reset();
    Play().cast.Add(c.score, c.cause);
    menu->ShowPreWin();
    Frames(1, kStep);
    EXPECT_EQ(title->key, c.key);
    EXPECT_EQ(title->text, engine().localization().Get(c.key));
  }
  EXPECT_EQ(engine().localization().Get("ResultNothing"), "Nothing this time");
}

// A won level bursts confetti from a banner that pops in; a lost one sinks in from above
// and settles where it belongs, with no burst.
TEST_F(Juice, LevelEndsAreCelebratedWonLoudlyLostGently) {
  Open(1);
  StartLevel();
  GameObject& confetti = At("Canvas/BgPreEnd/Confetti");
  GameObject& won = At("Canvas/BgPreEnd/preWin");
  Play().ShowPreWin();
  Frames(1, kStep);
  EXPECT_TRUE(confetti.activeInHierarchy());
  const Vec2 pieceAt = confetti.children()[0]->GetComponent<RectTransform>()->anchoredPosition;
  Frames(10, kStep);
  EXPECT_NE(confetti.children()[0]->GetComponent<RectTransform>()->anchoredPosition, pieceAt);
  EXPECT_GT(won.transform().localScale().x, 0.9f);
  Frames(200, kStep);
  EXPECT_FALSE(confetti.activeInHierarchy()) << "the burst ends";
  won.SetActive(false);
  At("Canvas/BgPreEnd").SetActive(false);
  At("Canvas/BgLevelWin").SetActive(false);

  GameObject& lost = At("Canvas/BgPreEnd/preLose");
  auto* rect = lost.GetComponent<RectTransform>();
  const Vec2 rest = rect->anchoredPosition;
  Play().ShowPreLose();
  Frames(1, kStep);
  EXPECT_GT(rect->anchoredPosition.y, rest.y + 50) << "starts above";
  EXPECT_FALSE(confetti.activeInHierarchy());
  Frames(60, kStep);
  EXPECT_NEAR(rect->anchoredPosition.y, rest.y, 0.5f);
}

}  // namespace
}  // namespace gm::test
