#include "game/look/BasketHop.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/GamePlayScript.h"

namespace gm {

void BasketHop::Describe(TypeBuilder<BasketHop>& t) {
  t.field("gamePlay", &BasketHop::gamePlay)
      .field("height", &BasketHop::height)
      .field("seconds", &BasketHop::seconds)
      .field("squash", &BasketHop::squash);
}

void BasketHop::Start() {
  picture_ = gameObject().GetComponent<SpriteRenderer>();
  play_ = gamePlay ? gamePlay->GetComponent<GamePlayScript>() : nullptr;
  if (play_) last_ = play_->levelScore;
}

// After the boat's ride, which sets the offset it bobs by.
void BasketHop::LateUpdate() {
  if (!picture_ || !play_) return;
  if (play_->levelScore != last_) {
    shudder_ = play_->levelScore < last_;
    last_ = play_->levelScore;
    age_ = 0;
  }
  if (age_ >= seconds) {
    picture_->drawScale = Vec2(1, 1);
    return;
  }
  age_ += engine().time().unscaledDeltaTime;
  const float t = std::min(age_ / seconds, 1.0f);
  if (shudder_) {
    picture_->drawOffset.x += 0.08f * std::sin(t * 6.2831853f * 4) * (1 - t);
    picture_->drawScale = Vec2(1, 1);
    return;
  }
  const float up = std::sin(t * 3.14159265f);
  picture_->drawOffset.y += height * up;
  // Squashed at the start and the end of the hop, stretched at its top.
  const float s = squash * std::cos(t * 3.14159265f * 2);
  picture_->drawScale = Vec2(1 + s, 1 - s);
}

}  // namespace gm
