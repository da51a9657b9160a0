#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ui_pass.h"
#include "engine/text/font_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"
#include "game/core/MyConstant.h"
#include "support/game_fixture.h"
#include "support/ui_elements.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

// Every panel of every scene, laid out in English with every part shown: words stay in their
// boxes (the longest numbers the game writes included), words and buttons of one panel never
// lie on each other, and a panel's buttons and pictures stay inside its frame. The texts'
// fit in every language is the languages test's; this one is about the panels themselves.
class PanelLayout : public GameFixture {
 protected:
  void SetUp() override {
    useGameData = true;
    log_.SetEcho(false);
    fonts_ = FontService::Create(log_);
  }

  using Element = UiElement;

  std::string Where(const Element& e) { return engine().world().PathOf(*e.object); }

  // Lays a text out as it is drawn: true when it fits its box.
  bool LayOut(Element& e) {
    Text& text = *e.parts.text;
    const Viewport viewport = Viewport::Fit({540, 960}, {540, 960});
    const TextStyle drawn = fonts_->Fit(text.text, TextStyleOf(text, e.rect, viewport),
                                        TextFitOf(text, e.rect, viewport));
    const TextLayout layout = fonts_->Layout(text.text, drawn);
    const Vec2 box = e.rect.size();
    const float column = static_cast<float>(static_cast<int>(text.alignment) % 3) * 0.5f;
    const int row = static_cast<int>(text.alignment) / 3;
    const float up = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    const Vec2 size(static_cast<float>(layout.width), static_cast<float>(layout.height));
    e.min = Vec2(e.rect.min.x + (box.x - size.x) * column, e.rect.min.y + (box.y - size.y) * up);
    e.max = e.min + size;
    return layout.FitsIn(static_cast<int>(std::lround(box.x)),
                         static_cast<int>(std::lround(box.y)));
  }

  static bool Overlap(const Element& a, const Element& b, float slack) {
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
  }
  static bool Inside(const Element& inner, const UiRect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
  }
  static bool Framed(const Element& e) {
    return e.parts.image && e.parts.image->sprite && e.parts.image->sprite->name == "panel";
  }

  // Parts that take turns in one place: never shown together.
  static bool TakeTurns(const std::string& a, const std::string& b) {
    static const std::set<std::pair<std::string, std::string>> kTurns = {
        {"btCollectX3", "btCollectX6"},  // one multiplied offer at a time
        {"preWin", "preLose"},           // a level is won or lost
        {"Shown", "Text"},               // a counted number over its true text, not drawn
    };
    // The won panel's words after the last level, in place of its usual ones.
    if (b == a + "Last" || a == b + "Last") return true;
    // The note for an empty list and the list's cards.
    if ((a == "Empty" && b.starts_with("Card")) || (b == "Empty" && a.starts_with("Card"))) {
      return true;
    }
    return kTurns.contains({std::min(a, b), std::max(a, b)});
  }

  void CheckScene(const std::string& scene, std::vector<std::pair<std::string, std::string>> set) {
    const UiTypes types(engine().types());
    for (GameObject* root : engine().world().roots()) {
      Canvas* canvas = root->GetComponent<Canvas>();
      if (!canvas) continue;
      std::vector<std::unique_ptr<Element>> elements;
      CollectUiElements(*root, CanvasRect(*canvas, {540, 960}), nullptr, types, elements);
      for (auto& e : elements) {
        Text* text = e->parts.text;
        if (!text) continue;
        if (!text->key.empty()) text->text = engine().localization().Get(text->key);
        for (const auto& [path, value] : set) {
          if (Where(*e) == path) text->text = value;
        }
        // Every text of the engine's demo, and the longest numbers of the game, in their box.
        const bool checked =
            scene == "demo" || std::any_of(set.begin(), set.end(),
                                           [&](const auto& s) { return s.first == Where(*e); });
        if (text->text.empty()) {
          e->max = e->min;
          continue;
        }
        EXPECT_TRUE(LayOut(*e) || !checked)
            << scene << " " << Where(*e) << " \"" << text->text << "\" overflows its box";
        if (scene != "demo") continue;
        for (const Element* p = e->parent; p; p = p->parent) {
          if (!p->parts.image || !p->parts.image->sprite) continue;
          EXPECT_TRUE(Inside(*e, p->rect, 1)) << Where(*e) << " runs out of " << Where(*p);
          break;
        }
      }
      for (const auto& e : elements) CheckPanel(scene, *e, elements);
    }
  }

  void CheckPanel(const std::string& scene, const Element& e,
                  const std::vector<std::unique_ptr<Element>>& all) {
    const bool isText = e.parts.text && !e.parts.text->text.empty();
    const bool isButton = e.parts.button != nullptr;
    const bool isPicture = e.parts.image && e.parts.image->sprite && !isButton;
    // A panel's buttons and pictures stay inside its frame.
    if ((isButton || isPicture) && !Framed(e)) {
      for (const Element* p = e.parent; p; p = p->parent) {
        if (!Framed(*p)) continue;
        EXPECT_TRUE(Inside(e, p->rect, 1)) << scene << " " << Where(e) << " leaves its frame";
        break;
      }
    }
    if (!isText && !isButton) return;
    // Words and buttons of one panel keep apart.
    for (const auto& other : all) {
      if (other.get() == &e || other->parent != e.parent || !e.parent) continue;
      if (other->object->order() < e.object->order()) continue;
      const bool otherText = other->parts.text && !other->parts.text->text.empty();
      if (!otherText && !other->parts.button) continue;
      if (TakeTurns(e.object->name(), other->object->name())) continue;
      EXPECT_FALSE(Overlap(e, *other, 1))
          << scene << " " << Where(e) << " lies on " << Where(*other);
    }
  }

  Log log_;
  std::unique_ptr<FontService> fonts_;
};

TEST_F(PanelLayout, EveryPanelOfEverySceneKeepsItsWordsAndButtonsApartAndInside) {
  // The longest numbers and words the game writes into its panels.
  const std::vector<std::pair<std::string, std::string>> play = {
      {"Canvas/TopBar/GoalPill/Shown", "12345/10000"},
      {"Canvas/TopBar/LevelPill/Text", "Lv:25"},
      {"Canvas/TopBar/TimePill/Shown", "01:30"},
      {"Canvas/BgWin/CoinTotal/Shown", "$123456789"},
      {"Canvas/BgWin/btHockSize/Value", "1234 Fish"},
      {"Canvas/BgWin/btHockSize/Price", "$123456789"},
      {"Canvas/BgWin/btLength/Value", "990M"},
      {"Canvas/BgWin/btLength/Price", "$123456789"},
      {"Canvas/BgWin/btOfflineEarn/Value", "+$7147/MIN"},
      {"Canvas/BgWin/btOfflineEarn/Price", "$123456789"},
      {"Canvas/BgPlay/FishCount/Text", "123/123"},
      {"Canvas/BgPlay/ImageLength/Text", "990M"},
      {"Canvas/BgPreWin/Panel/Coin", "$123456789"},
      {"Canvas/BgPreWin/Panel/Title", "The big fish bit back!"},
      {"Canvas/popupOfflineEarn/Panel/Score", "$123456789"},
      {"Canvas/BgStartLevel/Panel/Goal", "Goal: $123456 in 01:30"},
  };
  std::vector<std::string> scenes;
  for (const auto& entry : fs::directory_iterator(fs::path(GM_SOURCE_DIR) / "data" / "scenes")) {
    if (entry.path().stem() != "boot") scenes.push_back(entry.path().stem().string());
  }
  std::sort(scenes.begin(), scenes.end());
  Engine& e = Start();
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, 25);
    e.store().SetInt(MyConstant::keyLevelMax, 25);
    e.store().SetInt(MyConstant::keyNumberLevel, 30);
    e.store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
    e.LoadSceneNow(scene);
    Frames(2);
    ASSERT_TRUE(e.localization().SetLanguage("en"));
    CheckScene(scene, scene == "test" ? play : std::vector<std::pair<std::string, std::string>>{});
  }
}

}  // namespace
}  // namespace gm::test
