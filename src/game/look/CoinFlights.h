#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_raycast.h"
#include "game/look/LookRandom.h"

namespace gm {

class GamePlayScript;
class RectTransform;
class Text;

// Coins that fly to where the money is counted: from the basket to the level's tally when a
// catch lands, and from the result panel to the coin total when a cast is collected. The
// coins are this object's children (a pool, hidden between flights); what they fly to gives
// a little bump as each arrives. They only watch the game's numbers, and never change them.
class CoinFlights : public Component {
 public:
  static constexpr std::string_view kTypeName = "CoinFlights";
  static void Describe(TypeBuilder<CoinFlights>& t);

  GameObject* gamePlay = nullptr;     // its level tally says when a catch has landed
  GameObject* basket = nullptr;       // in the world: where landed coins start
  GameObject* tally = nullptr;        // UI: where they fly to
  GameObject* collectFrom = nullptr;  // UI: the result panel's coins
  GameObject* collectTo = nullptr;    // UI: the coin total's coin
  Text* coinTotal = nullptr;          // its rises start the flights of a collect
  float seconds = 0.55f;              // of one coin's flight
  float stagger = 0.06f;              // between one coin and the next
  float coinsPerCatch = 4;
  float coinsPerCollect = 8;
  float bump = 0.35f;  // how much a target grows as a coin arrives

  void Start() override;
  void LateUpdate() override;
  int flying() const;

 private:
  struct Coin {
    GameObject* object;
    RectTransform* rect;
    Vec2 from;
    Vec2 to;
    Vec2 bend;
    float wait;
    float age;
    bool flying;
    GameObject* target;
  };
  std::vector<Coin> coins_;
  GamePlayScript* play_ = nullptr;
  int lastScore_ = 0;
  long long lastTotal_ = 0;
  bool haveTotal_ = false;
  std::optional<Vec2> collectFromAt_;
  float sinceCollectSeen_ = 1e9f;
  float tallyBump_ = 0;
  float totalBump_ = 0;
  float unit_ = 1;
  LookRandom random_{0x5EED1u};
  std::optional<UiRaycaster> raycaster_;

  std::optional<Vec2> CentreOf(GameObject* ui);
  void Launch(Vec2 from, GameObject* to, int count);
  void Fly(float dt);
  void Bump(GameObject* target, float amount);
};

}  // namespace gm
