#pragma once

#include "game/sound/SoundEffectsHelper.h"

namespace gm {

// The click of the front-end menus' buttons, when the sound service is there.
inline void ButtonSound() {
  if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
}

}  // namespace gm
