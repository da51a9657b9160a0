#pragma once

#include <string_view>
#include <vector>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace gm {

// The items scene's fish page: each fish kind's picture and worth, read from its template.
// Kinds the player's line has not reached yet show as a dark shape with "?".
class ItemsFishPage : public Component {
 public:
  static constexpr std::string_view kTypeName = "ItemsFishPage";
  static void Describe(TypeBuilder<ItemsFishPage>& t) {
    t.field("kinds", &ItemsFishPage::kinds)
        .field("fishImages", &ItemsFishPage::fishImages)
        .field("worthTexts", &ItemsFishPage::worthTexts);
  }

  // In gallery order; picture and worth text k belong to kind k.
  std::vector<TemplateRef> kinds;
  std::vector<Image*> fishImages;
  std::vector<Text*> worthTexts;

  void Start() override;
};

}  // namespace gm
