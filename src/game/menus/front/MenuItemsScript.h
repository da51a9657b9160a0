#pragma once

#include <array>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/enum_names.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_builder.h"

namespace gm {

// The page the items scene shows.
enum class EnumStateSceneItem { ShowFishs = 0, ShowLuoiCaus = 1, ShowItems = 2, Begin = 3 };

template <>
struct EnumNames<EnumStateSceneItem> {
  static constexpr std::array<std::string_view, 4> names = {"ShowFishs", "ShowLuoiCaus",
                                                            "ShowItems", "Begin"};
};

// The items scene: a start page and three sub-pages (fish, items, hooks); back goes from a
// sub-page to the start page and from the start page to the main menu. Come from the play
// scene's hook gift, it opens at the hooks page with the hook on offer marked.
class MenuItemsScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "MenuItemsScript";
  static void Describe(TypeBuilder<MenuItemsScript>& t) {
    using M = MenuItemsScript;
    t.field("begin", &M::begin)
        .field("fishs", &M::fishs)
        .field("items", &M::items)
        .field("luoicaus", &M::luoicaus)
        .field("state", &M::state)
        .method("showFishs", &M::showFishs)
        .method("showItems", &M::showItems)
        .method("showLuoiCaus", &M::showLuoiCaus)
        .method("back", &M::back)
        .method("ClickGetCoin", &M::ClickGetCoin);
  }

  GameObject* begin = nullptr;
  GameObject* fishs = nullptr;
  GameObject* items = nullptr;
  GameObject* luoicaus = nullptr;
  EnumStateSceneItem state = EnumStateSceneItem::Begin;

  // Opens at the hooks page when the play scene's gift offers a hook.
  void Start() override;
  void showFishs() { Open(fishs, EnumStateSceneItem::ShowFishs); }
  void showItems() { Open(items, EnumStateSceneItem::ShowItems); }
  void showLuoiCaus() { Open(luoicaus, EnumStateSceneItem::ShowLuoiCaus); }
  void back();
  void ClickGetCoin() {}

 private:
  void Open(GameObject* page, EnumStateSceneItem shown);
};

}  // namespace gm
