#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/core/CastLedger.h"

namespace gm {

class Text;

// The result panel's title says what the cast brought: nothing, a small catch or a great one (a
// good share of the level's goal), or, for a loss, what cost the coins: a big fish, a bomb or
// the duck. It reads the panel's coin text, so it always matches the amount shown.
class ResultTitle : public Component {
 public:
  static constexpr std::string_view kTypeName = "ResultTitle";
  static void Describe(TypeBuilder<ResultTitle>& t);

  Text* coinText = nullptr;
  GameObject* gamePlay = nullptr;
  std::string keyNothing;
  std::string keyLoss;  // a big fish, or a loss of no other cause
  std::string keyLossBomb;
  std::string keyLossDuck;
  std::string keyGood;
  std::string keyGreat;
  float greatShare = 0.25f;  // of the level's goal

  void Start() override;
  void LateUpdate() override;
  // The key for a cast worth `coins` in a level whose goal is `goal`, whose worst loss came
  // from `cause`.
  std::string_view KeyFor(long long coins, int goal, LossCause cause) const;

 private:
  Text* title_ = nullptr;
  std::string seen_;
  bool shown_ = false;
};

}  // namespace gm
