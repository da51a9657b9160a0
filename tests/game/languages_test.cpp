#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/data/json_file.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_pass.h"
#include "engine/store/save_notice.h"
#include "engine/text/font_service.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_walk.h"
#include "game/core/MyConstant.h"
#include "game/menus/play/LanguageTable.h"
#include "support/game_fixture.h"
#include "support/ui_elements.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(GM_SOURCE_DIR) / "data";
// The engine's demo shows one line in each script on purpose; it is no screen of the game.
const std::set<std::string> kNotGameScenes = {"demo"};

using Texts = std::map<std::string, std::string>;

Texts ReadLanguage(const std::string& code) {
  Texts texts;
  for (const auto& entry : fs::directory_iterator(kData / "lang" / code)) {
    const nlohmann::json file = ReadJsonFile(entry.path());
    for (auto it = file.begin(); it != file.end(); ++it) texts[it.key()] = it->get<std::string>();
  }
  return texts;
}

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{[0-9]+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
       it != std::sregex_iterator(); ++it) {
    found.insert(it->str());
  }
  return found;
}

// Every Text component in a scene, template or resource file: (where, key, text).
struct TextEntry {
  std::string where;
  std::string key;
  std::string text;
};
void CollectTexts(const nlohmann::json& node, const std::string& where,
                  std::vector<TextEntry>& out) {
  if (node.is_object()) {
    if (node.value("type", "") == "Text") {
      out.push_back({where, node.value("key", ""), node.value("text", "")});
    }
    const std::string name = node.value("name", "");
    for (const auto& [field, value] : node.items()) {
      CollectTexts(value, name.empty() ? where : where + "/" + name, out);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTexts(value, where, out);
  }
}
std::vector<TextEntry> TextsOfTheGame() {
  std::vector<TextEntry> out;
  for (const char* folder : {"scenes", "templates", "resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kData / folder)) {
      if (entry.path().extension() != ".json") continue;
      if (kNotGameScenes.contains(entry.path().stem().string())) continue;
      CollectTexts(ReadJsonFile(entry.path()), fs::relative(entry.path(), kData).string(), out);
    }
  }
  return out;
}

// Pictures that take a text's place: the two never show together.
bool ShownInsteadOf(const std::string& picture, const std::string& text) {
  // The offer marker replaces the price; the start panel's note shows only without cards; a
  // locked level's lock covers its number; the language in use wears a face of its own under
  // its name.
  return (picture == "Video" && text == "Price") ||
         (picture.starts_with("Card") && text == "Empty") ||
         (picture == "Lock" && text == "Number") || (picture == "Current" && text == "Label");
}

bool HasLetters(const std::string& utf8) {
  for (const char32_t cp : DecodeUtf8(utf8)) {
    if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') || cp >= 0xC0) {
      // Symbols a layout keeps in every language.
      if (cp == U'×' || cp == U'—' || cp == U'·') continue;
      return true;
    }
  }
  return false;
}

TEST(Languages, EveryLanguageHasEveryEnglishTextWithTheSamePlaceholders) {
  const Texts english = ReadLanguage("en");
  ASSERT_FALSE(english.empty());
  for (const std::string_view code : kCultureCodes) {
    SCOPED_TRACE(std::string(code));
    const Texts texts = ReadLanguage(std::string(code));
    for (const auto& [key, text] : english) {
      const auto it = texts.find(key);
      if (it == texts.end()) {
        ADD_FAILURE() << "no text for " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": " << it->second;
    }
    for (const auto& [key, text] : texts) {
      EXPECT_TRUE(english.contains(key)) << key << " is not an English text";
    }
  }
}

TEST(Languages, EveryTextAPlayerReadsHasAKeyWithATextInEnglish) {
  const Texts english = ReadLanguage("en");
  for (const TextEntry& t : TextsOfTheGame()) {
    if (!t.key.empty()) {
      EXPECT_TRUE(english.contains(t.key)) << t.where << ": no text for key " << t.key;
    } else {
      EXPECT_FALSE(HasLetters(t.text)) << t.where << ": \"" << t.text << "\" has no key";
    }
  }
}

// Every screen of the game in every language: each text drawn at the size its box allows must
// fit the box, stay inside the picture it sits on, keep clear of the icons beside it, and draw
// every one of its characters.
class LanguagesOnScreen : public GameFixture {
 protected:
  void SetUp() override {
    useGameData = true;
    log_.SetEcho(false);
    fonts_ = FontService::Create(log_);
  }

  using Element = UiElement;

  // Where a picture leaves room for text: a panel's wooden rim is no place for it. The panel is
  // sliced: its rim is drawn at the image's slice scale, or scaled with its height.
  static UiRect Within(const Image& picture, UiRect rect) {
    if (picture.sprite->name != "panel") return rect;
    // The rim of the picture (420 × 300): 18 on each side and on top, 25 below.
    const float scale = picture.sliceScale > 0 ? picture.sliceScale : rect.size().y / 300;
    rect.min += Vec2(18 * scale, 25 * scale);
    rect.max -= Vec2(18 * scale, 18 * scale);
    return rect;
  }

  static bool Inside(const UiRect& inner, Vec2 min, Vec2 max, float slack) {
    return min.x >= inner.min.x - slack && min.y >= inner.min.y - slack &&
           max.x <= inner.max.x + slack && max.y <= inner.max.y + slack;
  }
  static bool Overlap(Vec2 aMin, Vec2 aMax, const UiRect& b, float slack) {
    return aMin.x < b.max.x - slack && b.min.x < aMax.x - slack && aMin.y < b.max.y - slack &&
           b.min.y < aMax.y - slack;
  }

  void CheckScreen(const std::string& scene, const std::string& code) {
    const UiTypes types(engine().types());
    const Viewport viewport = Viewport::Fit({540, 960}, {540, 960});
    std::vector<Canvas*> canvases;
    for (GameObject* root : engine().world().roots()) {
      if (Canvas* c = root->GetComponent<Canvas>()) canvases.push_back(c);
    }
    for (Canvas* canvas : canvases) {
      std::vector<std::unique_ptr<Element>> elements;
      CollectUiElements(canvas->gameObject(), CanvasRect(*canvas, {540, 960}), nullptr, types,
                        elements);
      for (const auto& e : elements) {
        Text* text = e->parts.text;
        if (!text) continue;
        // A panel not shown yet has not fetched its texts.
        if (!text->key.empty()) text->text = engine().localization().Get(text->key);
        if (text->text.empty()) continue;
        const std::string where = scene + " " + code + " " + engine().world().PathOf(*e->object) +
                                  " \"" + text->text + "\"";
        const TextStyle style = TextStyleOf(*text, e->rect, viewport);
        const TextFit fit = TextFitOf(*text, e->rect, viewport);
        const TextStyle drawn = fonts_->Fit(text->text, style, fit);
        const TextLayout layout = fonts_->Layout(text->text, drawn);
        const Vec2 box = e->rect.size();
        EXPECT_TRUE(layout.FitsIn(static_cast<int>(std::lround(box.x)),
                                  static_cast<int>(std::lround(box.y))))
            << where << ": " << layout.width << "x" << layout.height << " at " << drawn.pixelSize
            << " px in a box of " << box.x << "x" << box.y;
        EXPECT_EQ(layout.missingGlyphs, 0u) << where;
        SDL_Surface* surface = fonts_->Render(text->text, drawn);
        EXPECT_TRUE(surface != nullptr || text->text.find_first_not_of(' ') == std::string::npos)
            << where << " draws nothing";

        // Where the text lands in its box, as the UI pass places it.
        const float column = static_cast<float>(static_cast<int>(text->alignment) % 3) * 0.5f;
        const int row = static_cast<int>(text->alignment) / 3;
        const float up = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
        const Vec2 size(static_cast<float>(layout.width), static_cast<float>(layout.height));
        const Vec2 min(e->rect.min.x + (box.x - size.x) * column,
                       e->rect.min.y + (box.y - size.y) * up);
        const Vec2 max = min + size;
        for (const Element* p = e->parent; p; p = p->parent) {
          if (!p->parts.image || !p->parts.image->sprite) continue;
          EXPECT_TRUE(Inside(Within(*p->parts.image, p->rect), min, max, 1))
              << where << " runs out of " << engine().world().PathOf(*p->object);
          break;
        }
        // Icons beside the text (its siblings) and on it (its children).
        for (const auto& other : elements) {
          const Image* icon = other->parts.image;
          if (!icon || !icon->sprite || other.get() == e.get()) continue;
          const bool sibling = other->parent == e->parent;
          const bool child = other->parent == e.get();
          if (!sibling && !child) continue;
          if (ShownInsteadOf(other->object->name(), e->object->name())) continue;
          EXPECT_FALSE(Overlap(min, max, other->rect, 1))
              << where << " runs under " << engine().world().PathOf(*other->object);
        }
      }
    }
  }

  Log log_;
  std::unique_ptr<FontService> fonts_;
};

TEST_F(LanguagesOnScreen, EveryTextFitsItsBoxAndDrawsInEveryLanguage) {
  std::vector<std::string> scenes;
  for (const auto& entry : fs::directory_iterator(kData / "scenes")) {
    const std::string name = entry.path().stem().string();
    if (!kNotGameScenes.contains(name)) scenes.push_back(name);
  }
  std::sort(scenes.begin(), scenes.end());
  Engine& e = Start();
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    for (std::size_t index = 0; index < kCultureCodes.size(); ++index) {
      // A save far into the game, so that the menus' numbers are as long as they get; the
      // scene opens in the language, so that the texts its code fills are in it too.
      e.store().DeleteAll();
      for (const auto& [key, value] : std::initializer_list<std::pair<std::string_view, int>>{
               {MyConstant::keyLevelNow, 25},
               {MyConstant::keyLevelMax, 25},
               {MyConstant::keyNumberLevel, 30},
               {MyConstant::keyCoin, 2147483647},
               {MyConstant::keyIndexHockSize, 300},
               {MyConstant::keyIndexLength, 55},
               {MyConstant::keyIndexOfflineEarn, 300},
               {MyConstant::Key_Language, static_cast<int>(index)},
               {MyConstant::Key_LanguageChosen, 1},
               {"firsTimeAskAge", 1}}) {
        e.store().SetInt(key, value);
      }
      e.LoadSceneNow(scene);
      Frames(2);
      const std::string code(kCultureCodes[index]);
      ASSERT_EQ(e.localization().language(), code);
      CheckScreen(scene, code);
    }
  }
}

// Canvases the game puts over any scene (a notice), in every language.
TEST_F(LanguagesOnScreen, EveryOverlayFitsInEveryLanguage) {
  std::vector<std::string> overlays;
  for (const auto& entry : fs::recursive_directory_iterator(kData / "resources")) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json root = ReadJsonFile(entry.path());
    for (const auto& c : root.value("components", nlohmann::json::array())) {
      if (c.value("type", "") != "Canvas") continue;
      fs::path name = fs::relative(entry.path(), kData / "resources");
      overlays.push_back(name.replace_extension().generic_string());
    }
  }
  ASSERT_FALSE(overlays.empty());
  Engine& e = Start();
  e.store().DeleteAll();
  for (std::size_t index = 0; index < kCultureCodes.size(); ++index) {
    e.store().SetInt(MyConstant::Key_Language, static_cast<int>(index));
    e.store().SetInt(MyConstant::Key_LanguageChosen, 1);
    // Over a screen that stays; its own texts are checked above as well.
    e.LoadSceneNow("MapLevel");
    for (const std::string& overlay : overlays) {
      e.Instantiate(e.resources().GetResource(overlay));
    }
    // The save notice in each of the texts it can show.
    for (SaveNotice::Kind kind : SaveNotice::kKinds) {
      GameObject& notice = e.Instantiate(e.resources().GetResource(SaveNotice::kResource));
      const std::string name = "Notice-" + std::string(SaveNotice::TextKey(kind));
      notice.SetName(name);
      GameObject* line = e.world().FindPath(name + "/Band/Line");
      ASSERT_NE(line, nullptr);
      line->GetComponent<Text>()->SetKey(SaveNotice::TextKey(kind));
      EXPECT_TRUE(e.localization().Has(SaveNotice::TextKey(kind))) << SaveNotice::TextKey(kind);
    }
    Frames(2);
    CheckScreen("overlays", std::string(kCultureCodes[index]));
  }
}

}  // namespace
}  // namespace gm::test
