#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Button;
class GameObject;
class Text;

// Coins earned while away, for any scene that carries it: the play menu's check without its
// ceiling, collected without a sound or a redraw. It shares keyDayLastPlay with the play menu.
class OfflineEarn : public Component {
 public:
  static constexpr std::string_view kTypeName = "OfflineEarn";
  static void Describe(TypeBuilder<OfflineEarn>& t);

  GameObject* offlineEarnUI = nullptr;
  Text* textScore = nullptr;
  Button* btCollect = nullptr;
  Button* btDoubleCollect = nullptr;

  void Start() override;
  void Check();
  void ClickCollect();
  void ClickCollectDouble();

 private:
  std::int32_t score = 0;

  void Collect(std::int32_t times);
};

}  // namespace gm
