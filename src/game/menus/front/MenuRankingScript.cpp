/*
 * Fills the ranking board from the saved level records and leads back to the main menu. A single
 * read of the records feeds the level texts, won marks, summary and finish mark, so they agree
 * with each other.
 */
#include "game/menus/front/MenuRankingScript.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/SceneNames.h"
#include "game/menus/front/FrontSound.h"
#include "game/menus/front/LevelRecords.h"

namespace gm {

void MenuRankingScript::showBoard() {
  bool damaged = false;
  const auto records = ReadLevelRecords(engine().store(), &damaged);
  if (damaged) engine().log().Line("ranking: some saved level records could not be read");
  Localization& texts = engine().localization();
  int won = 0;
  for (const auto& [level, record] : records) won += record.won ? 1 : 0;
  for (std::size_t i = 0; i < std::max(bestTexts.size(), wonMarks.size()); ++i) {
    // Records are keyed by level number from 1, so element 0 looks up level 1. A level without a
    // record shows as not played, with its mark hidden.
    const auto it = records.find(static_cast<int>(i) + 1);
    const bool played = it != records.end();
    if (i < bestTexts.size() && bestTexts[i]) {
      bestTexts[i]->text =
          played ? texts.Format("front.rank.best",
                                {std::to_string(it->second.best), std::to_string(it->second.goal)})
                 : texts.Get("front.rank.notPlayed");
    }
    if (i < wonMarks.size() && wonMarks[i]) wonMarks[i]->SetActive(played && it->second.won);
  }
  // The number of texts stands for the number of levels. An empty list is ruled out first, since 0
  // wins would otherwise finish it.
  const bool finished = !bestTexts.empty() && won >= static_cast<int>(bestTexts.size());
  if (textSummary) {
    const std::string levels = std::to_string(bestTexts.size());
    textSummary->text = finished
                            ? texts.Format("front.rank.finished", {levels})
                            : texts.Format("front.rank.summary", {std::to_string(won), levels});
  }
  if (finishedMark) finishedMark->SetActive(finished);
}

void MenuRankingScript::clickBack() {
  ButtonSound();
  engine().LoadScene(names::kMainMenuScene);
}

}  // namespace gm
