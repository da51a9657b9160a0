#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Button;
class Text;

// The main menu: seeds the level keys, shows the coins, leads to play, and starts play by
// itself a few seconds after it opens.
class CMenuBeginScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CMenuBeginScript";
  static void Describe(TypeBuilder<CMenuBeginScript>& t);

  Text* textCoin = nullptr;
  Button* btGameCenter = nullptr;

  void Start() override;

  void clickPlay();
  void LoadPlayScene();
  void clickMap();
  void clickHelp();
  void clickRank();
  void clickQuit();
  void cickGetCoin() {}
  void ShowGameCenter() {}
  void ClickUnlockLevel();
  void ClickClear();
};

}  // namespace gm
