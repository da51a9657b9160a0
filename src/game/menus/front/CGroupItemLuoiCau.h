#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class GameObject;
class Image;
class Text;

// The hook shop: six hooks bought once with coins, then chosen for play. A button's label
// reads "Unlock" until its hook is owned and "PLAY" after; pressing an owned hook chooses it
// and starts play. A purchase rings the coins and cheers the new hook.
class CGroupItemLuoiCau : public Component {
 public:
  static constexpr std::string_view kTypeName = "CGroupItemLuoiCau";
  static void Describe(TypeBuilder<CGroupItemLuoiCau>& t);

  Text* textLuoiCau1 = nullptr;
  Text* textLuoiCau2 = nullptr;
  Text* textLuoiCau3 = nullptr;
  Text* textLuoiCau4 = nullptr;
  Text* textLuoiCau5 = nullptr;
  Text* textLuoiCau6 = nullptr;
  std::int32_t pireLuoiCau1 = 0;
  std::int32_t pireLuoiCau2 = 0;
  std::int32_t pireLuoiCau3 = 0;
  std::int32_t pireLuoiCau4 = 0;
  std::int32_t pireLuoiCau5 = 0;
  std::int32_t pireLuoiCau6 = 0;
  GameObject* popupNoHaveEnoughCoin = nullptr;
  // The player's coins in the shop, "$" and the amount.
  Text* textCoin = nullptr;
  // A mark per hook, in order, shown on the hook the player fishes with.
  std::vector<GameObject*> chosenMarks;
  // A mark per hook, in order, shown on the hook the play scene's gift offers.
  std::vector<GameObject*> offerMarks;
  // Each hook's picture, in order, and the short cheer that shows the one just bought.
  std::vector<Image*> hookPictures;
  GameObject* buyCheer = nullptr;
  Image* buyCheerPicture = nullptr;

  void Start() override { showButton(); }
  void showButton();
  void clickButton(int type);
  void clickClosePopup();
  // Marks hook `type` (1 to 6) as the one on offer.
  void ShowOffer(int type);

 private:
  Text* LabelOf(int type) const;
  std::int32_t PriceOf(int type) const;
  void SetLabel(int type, std::string_view key);
  void ShowCoins();
};

}  // namespace gm
