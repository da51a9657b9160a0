#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "game/core/EnumStateGame.h"

namespace gm {

// The one game manager: game state, spawn area, upgrade tracks and first-run defaults.
// Survives scene loads; a second copy removes itself in its creation step.
class CGameManager : public Component {
 public:
  static constexpr std::string_view kTypeName = "CGameManager";
  static void Describe(TypeBuilder<CGameManager>& t);

  static CGameManager* Instance;

  float maxX = 0;
  float minX = 0;
  float maxY = 0;
  float minY = 0;
  std::int32_t coinHockSizeBegin = 30;
  std::int32_t coinLengthBegin = 40;
  std::int32_t coinOfflineEarnBegin = 35;
  std::int32_t hockSizeBegin = 3;
  std::int32_t lengthBegin = 20;
  std::int32_t offlineEarnBegin = 10;
  EnumStateGame gameState = EnumStateGame::Play;
  // The hook the play scene's gift popup offers, for the items scene to open its hook page
  // at (1 to 6); 0 when none is on offer. Not saved.
  std::int32_t offeredHook = 0;

  // No operation sets the goal score here, so it reads 0.
  std::int32_t maxScore() const { return 0; }

  void Awake() override;
  void OnDestroy() override;

  std::int32_t GetHockSize();
  std::int32_t GetLengthHock();
  std::int32_t GetOfflineEarn();
  std::int32_t GetPriceHockSize();
  std::int32_t GetPriceLength();
  std::int32_t GetPriceOfflineEarn();
  bool OpenNextHockSize();
  bool OpenNextLength();
  bool OpenNextEarnOffline();
  void OpenNextHockSizeVideo();
  void OpenNextLengthVideo();

 private:
  void SetFirstTime();
};

}  // namespace gm
