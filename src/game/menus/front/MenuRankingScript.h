#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/text.h"

namespace gm {

// The ranking board: the player's best result in each level, from the saved level records,
// and once every level has been won, the finish of the campaign.
class MenuRankingScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuRankingScript";
  static void Describe(TypeBuilder<MenuRankingScript>& t) {
    t.field("bestTexts", &MenuRankingScript::bestTexts)
        .field("wonMarks", &MenuRankingScript::wonMarks)
        .field("textSummary", &MenuRankingScript::textSummary)
        .field("finishedMark", &MenuRankingScript::finishedMark)
        .method("showBoard", &MenuRankingScript::showBoard)
        .method("clickBack", &MenuRankingScript::clickBack);
  }

  // One per level, element 0 for level 1.
  std::vector<Text*> bestTexts;
  std::vector<GameObject*> wonMarks;
  Text* textSummary = nullptr;
  // Shown once every level has been won.
  GameObject* finishedMark = nullptr;

  void Start() override { showBoard(); }
  void showBoard();
  void clickBack();
};

}  // namespace gm
