#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"

namespace gm {

class FishsHelp;
class GameObject;
class Image;

// The level's start panel: shows the locked fish kinds, stops the game clock until the
// player starts, sells a locked kind for coins (for this play only) and, on start, lays out
// the play screen's fish pictures and raises the current spawner's start flag.
//
// Kind k uses element k-1 of every picture array and of pireFishs. Each array's pictures sit
// in one row object; the pictures shown are moved onto the slots of their row, from the
// front (from the back for imagesFishNotAble).
class MenuPlayFishAble : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuPlayFishAble";
  static void Describe(TypeBuilder<MenuPlayFishAble>& t);

  std::vector<Image*> imagesFishAble;
  std::vector<Image*> imagesFishNotAble;
  std::vector<Image*> imagesFishNotAbleBegin;
  GameObject* grFishNotAbleBegin = nullptr;
  // The start panel's frame with its words and cards: shown once the cards are laid out, so
  // that the player never sees it half filled.
  GameObject* beginFrame = nullptr;
  std::vector<std::int32_t> pireFishs;
  GameObject* popupNotEnoughCoin = nullptr;
  // The short cheer that shows the kind just unlocked, over the board.
  GameObject* unlockCheer = nullptr;
  Image* unlockCheerPicture = nullptr;

  void Start() override;
  Routine Do();

  void clickUnlock(int index);
  void clickStartGame();
  void clickClosePopup();
  void showFishAble();
  void showFishNotAble();
  void showFishNotAbleBegin();

 private:
  // An unlock rings the coins and cheers the new kind.
  void Cheer(int kind);
  // Pictures laid out so far from imagesFishAble, imagesFishNotAble, imagesFishNotAbleBegin;
  // never reset, so a second start lays out behind the first.
  std::int32_t vitri = 0;
  std::int32_t vitri1 = 0;
  std::int32_t vitri2 = 0;
  // The level has been started: the panel's own showing, if it has not come yet, is dropped.
  bool started_ = false;

  int LevelNow() const;
  FishsHelp* FindSpawner() const;
};

}  // namespace gm
