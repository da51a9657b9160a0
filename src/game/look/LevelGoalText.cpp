/*
 * Writes the level's goal and time into a localized text, and does so again only when the goal,
 * the whole seconds or the language has changed.
 */
#include "game/look/LevelGoalText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

void LevelGoalText::Describe(TypeBuilder<LevelGoalText>& t) {
  t.field("gamePlay", &LevelGoalText::gamePlay).field("key", &LevelGoalText::key);
}

void LevelGoalText::Awake() { text_ = gameObject().GetComponent<Text>(); }

void LevelGoalText::Refresh() {
  const auto* play = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  if (!text_ || !play) return;
  // Part seconds are dropped and negative time becomes zero: 59.9 gives 59.
  const int seconds = std::max(0, static_cast<int>(std::trunc(play->timePlay)));
  const std::string& language = engine().localization().language();
  // seconds_ starts at -1, which a clamped time never equals, so the first pass always writes.
  if (play->scoreMax == goal_ && seconds == seconds_ && language == language_) return;
  goal_ = play->scoreMax;
  seconds_ = seconds;
  language_ = language;
  if (goal_ <= 0) {
    text_->text.clear();
    return;
  }
  // 75 seconds come out as "01:15".
  engine().localization().FormatInto(
      text_->text, key,
      {std::to_string(goal_), fmt::format("{:02}:{:02}", seconds / 60, seconds % 60)});
}

}  // namespace gm
