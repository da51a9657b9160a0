/*
 * Fills the fish gallery straight from the templates' component data, without creating any fish.
 * Start compares each kind's position with the number of kinds revealed so far and sets its
 * picture and worth to match.
 */
#include "game/menus/front/ItemsFishPage.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/FishReveal.h"
#include "game/core/MoneyText.h"

namespace gm {

namespace {

const Color kUnknown{0.05f, 0.12f, 0.22f, 1};

// Returns the first component of that type. A template without one throws an error naming its file
// instead of showing a blank entry.
const Json& ComponentOf(const Template& kind, std::string_view type) {
  if (const auto it = kind.root.find("components"); it != kind.root.end() && it->is_array()) {
    for (const Json& c : *it) {
      if (c.is_object() && c.value("type", "") == type) return c;
    }
  }
  throw DataError(fmt::format("{}: a fish kind needs a {}", kind.file.string(), type));
}

}  // namespace

void ItemsFishPage::Start() {
  // Without a game manager no kind counts as met.
  const int known =
      CGameManager::Instance ? RevealedFishKinds(CGameManager::Instance->GetLengthHock()) : 0;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (!kinds[i]) continue;
    const Template& kind = *kinds[i].tmpl;
    // With 3 known, kinds 0 to 2 are met, so the list must follow the order of revealing.
    const bool met = static_cast<int>(i) < known;
    if (i < fishImages.size() && fishImages[i]) {
      const Json& look = ComponentOf(kind, "SpriteRenderer");
      Image& image = *fishImages[i];
      image.sprite = engine().resources().Sprite(look.value("sprite", ""));
      image.color = !met                     ? kUnknown
                    : look.contains("color") ? Codec<Color>::Read(look["color"], engine().live())
                                             : Color{1, 1, 1, 1};
    }
    if (i < worthTexts.size() && worthTexts[i]) {
      const int score = ComponentOf(kind, "CFishScript").value("score", 0);
      worthTexts[i]->text = met ? MoneyText(score) : "?";
    }
  }
}

}  // namespace gm
