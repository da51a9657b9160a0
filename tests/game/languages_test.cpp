#include <gtest/gtest.h>
#include <hb.h>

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
#include "engine/text/char_class.h"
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

// Numbers the code writes, at their longest in play; the save below makes the others long.
const Texts kLongestNumbers = {
    {"Canvas/TopBar/GoalPill/Text", "16200/18100"},
    {"Canvas/TopBar/GoalPill/Shown", "16200/18100"},
};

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

  // Where a picture leaves room for text: words keep some air from its sides. A panel's wooden
  // rim is no place for them either, and a pill button's round ends narrow to nothing, so words
  // keep out of the outer half of each. Both are sliced: their rim and ends are drawn at the
  // image's slice scale, or scaled with its height.
  static UiRect Within(const Image& picture, UiRect rect) {
    constexpr float kAir = 6;
    const float scale =
        picture.sliceScale > 0 ? picture.sliceScale : rect.size().y / picture.sprite->pixelSize.y;
    if (picture.sprite->name == "panel") {
      // The rim of the picture (420 × 300): 18 on each side and on top, 25 below.
      rect.min += Vec2(18 * scale + kAir, 25 * scale);
      rect.max -= Vec2(18 * scale + kAir, 18 * scale);
    } else {
      const float side = std::max(kAir, picture.slice.x * scale / 2);
      rect.min.x += side;
      rect.max.x -= side;
    }
    return rect;
  }

  // A wrapped paragraph whose last line is a scrap under a quarter of its widest line: a word
  // or a character with its closing mark ("す。") alone under full lines.
  static bool EndsInALoneScrap(const TextLayout& layout) {
    int widest = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLine& line = layout.lines[i];
      const bool first = i == 0 || layout.text[line.begin - 1] == U'\n';
      const bool last =
          i + 1 == layout.lines.size() || layout.text[layout.lines[i + 1].begin - 1] == U'\n';
      if (first) widest = 0;
      widest = std::max(widest, line.width);
      if (last && !first && line.width * 4 < widest) return true;
    }
    return false;
  }

  // How far a one-line text's letters sit above the middle of its raster, in ems: the middle
  // between the top of their ink and the baseline, so that descenders count for nothing.
  static float LabelLift(const SDL_Surface& surface, const TextLayout& layout, float pixelSize) {
    int top = 0;
    for (bool ink = false; top < surface.h && !ink; ++top) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(surface.pixels) + top * surface.pitch);
      ink = std::any_of(row, row + surface.w, [](std::uint32_t argb) { return argb >> 24 > 96; });
    }
    return (surface.h / 2.0f - (top - 1 + layout.ascent) / 2.0f) / pixelSize;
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
    fonts_->UseLanguage(code);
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
        if (const auto longest = kLongestNumbers.find(engine().world().PathOf(*e->object));
            longest != kLongestNumbers.end()) {
          text->text = longest->second;
        }
        if (text->text.empty()) continue;
        const std::string where = scene + " " + code + " " + engine().world().PathOf(*e->object) +
                                  " \"" + text->text + "\"";
        const TextStyle style = TextStyleOf(*text, e->rect, viewport);
        const TextFit fit = TextFitOf(*text, e->rect, viewport);
        const TextStyle drawn = fonts_->Fit(text->text, style, fit);
        // A number the player watches grow keeps its size as it grows.
        EXPECT_TRUE(!kLongestNumbers.contains(engine().world().PathOf(*e->object)) ||
                    drawn.pixelSize == style.pixelSize)
            << where << " shrinks to " << drawn.pixelSize << " px from " << style.pixelSize;
        const TextLayout layout = fonts_->Layout(text->text, drawn);
        const Vec2 box = e->rect.size();
        EXPECT_TRUE(layout.FitsIn(static_cast<int>(std::lround(box.x)),
                                  static_cast<int>(std::lround(box.y))))
            << where << ": " << layout.width << "x" << layout.height << " at " << drawn.pixelSize
            << " px in a box of " << box.x << "x" << box.y;
        EXPECT_EQ(layout.missingGlyphs, 0u) << where;
        EXPECT_FALSE(EndsInALoneScrap(layout)) << where << " leaves a line with only its end";
        SDL_Surface* surface = fonts_->Render(text->text, drawn);
        EXPECT_TRUE(surface != nullptr || text->text.find_first_not_of(' ') == std::string::npos)
            << where << " draws nothing";
        // Where a button's one-line label sits, for the test to compare languages.
        if (surface && e->parent && e->parent->parts.button && layout.lines.size() == 1 &&
            text->alignment == TextAnchor::kMiddleCenter && !text->key.empty() &&
            !sameInEveryLanguage_.contains(text->key)) {
          labelLift_[code].push_back(LabelLift(*surface, layout, drawn.pixelSize));
        }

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
  // Keys whose text is the same in every language, such as each language's own name.
  const std::set<std::string> sameInEveryLanguage_ = [] {
    std::set<std::string> same;
    const Texts english = ReadLanguage("en");
    for (const auto& [key, text] : english) same.insert(key);
    for (const std::string_view code : kCultureCodes) {
      const Texts texts = ReadLanguage(std::string(code));
      std::erase_if(same, [&](const std::string& key) {
        return !texts.contains(key) || texts.at(key) != english.at(key);
      });
    }
    return same;
  }();
  std::map<std::string, std::vector<float>> labelLift_;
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
  // Buttons' labels sit in their middle in every script as they do in English: Thai and
  // Devanagari faces reserve more room below the line than above, which lifts a word drawn
  // in the middle of that room by a tenth to a fifth of an em. Marks above the letters lift
  // what is measured a little (Vietnamese 0.03 em, Hindi 0.07 em): the eye weighs them less.
  auto mean = [](const std::vector<float>& lifts) {
    float sum = 0;
    for (const float lift : lifts) sum += lift;
    return sum / static_cast<float>(lifts.size());
  };
  const float english = mean(labelLift_["en"]);
  for (const auto& [code, lifts] : labelLift_) {
    EXPECT_NEAR(mean(lifts), english, 0.08f) << code << ": " << lifts.size() << " labels";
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

// A name as a player files it: lower case, accents dropped ("Tiếng" as "tieng").
std::u32string Filed(const std::string& utf8) {
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  std::u32string out;
  for (char32_t cp : DecodeUtf8(utf8)) {
    // Only accents come off: a Korean syllable stays whole.
    hb_codepoint_t a = cp, base = 0, mark = 0;
    while (hb_unicode_decompose(funcs, a, &base, &mark) && IsClusterContinuation(mark)) a = base;
    if (a >= U'A' && a <= U'Z') a += U'a' - U'A';
    if (!IsClusterContinuation(a)) out.push_back(a);
  }
  return out;
}

TEST_F(LanguagesOnScreen, TheLanguageListReadsFromAToZThenByScript) {
  Engine& e = Start();
  e.store().SetInt(MyConstant::Key_Language, 3);
  e.store().SetInt(MyConstant::Key_LanguageChosen, 1);
  e.LoadSceneNow("test");
  Frames(2);
  GameObject* canvas = e.world().FindPath("Canvas");
  ASSERT_TRUE(canvas);
  std::vector<std::unique_ptr<Element>> elements;
  CollectUiElements(*canvas, CanvasRect(*canvas->GetComponent<Canvas>(), {540, 960}), nullptr,
                    UiTypes(e.types()), elements);
  // Each language's own name, where its button sits: down the left column, then the next.
  struct Entry {
    float column, top;
    std::string name;
  };
  std::vector<Entry> list;
  for (const auto& el : elements) {
    if (!el->parts.button || !el->object->name().starts_with("btLanguage") ||
        el->object->name() == "btLanguage") {
      continue;
    }
    GameObject* label = el->object->FindChild("Label");
    ASSERT_TRUE(label) << el->object->name();
    list.push_back({std::round(el->rect.min.x), -el->rect.max.y,
                    e.localization().Get(label->GetComponent<Text>()->key)});
  }
  ASSERT_EQ(list.size(), kCultureCodes.size());
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.column, a.top) < std::tie(b.column, b.top);
  });
  for (std::size_t i = 1; i < list.size(); ++i) {
    const std::u32string before = Filed(list[i - 1].name), name = Filed(list[i].name);
    const bool latinBefore = ScriptOf(before.front()) == ScriptTag{'L', 'a', 't', 'n', '\0'};
    const bool latin = ScriptOf(name.front()) == ScriptTag{'L', 'a', 't', 'n', '\0'};
    EXPECT_TRUE(latinBefore > latin || (latinBefore == latin && before < name))
        << list[i - 1].name << " comes before " << list[i].name;
  }
}

}  // namespace
}  // namespace gm::test
