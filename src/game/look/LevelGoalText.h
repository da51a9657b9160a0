#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Text;

// The level's goal and its time in words ("Goal: $70 in 01:00"), from the running level, for
// the panel the player reads before starting. Empty while the level has no goal. Filled the
// moment it is shown, so that its first picture already tells the goal.
class LevelGoalText : public Component {
 public:
  static constexpr std::string_view kTypeName = "LevelGoalText";
  static void Describe(TypeBuilder<LevelGoalText>& t);

  GameObject* gamePlay = nullptr;
  std::string key;  // "{0}" the goal, "{1}" the time

  void Awake() override;
  void OnEnable() override { Refresh(); }
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();

  Text* text_ = nullptr;
  int goal_ = -1;
  int seconds_ = -1;
  std::string language_;
};

}  // namespace gm
