/*
 * Plays the button sound, then switches the panel; without a panel only the sound is played.
 */
#include "game/menus/settings/Popup.h"

#include "engine/scene/game_object.h"
#include "game/menus/front/FrontSound.h"

namespace gm {

void Popup::Open() {
  ButtonSound();
  if (panel) panel->SetActive(true);
}

void Popup::Close() {
  ButtonSound();
  if (panel) panel->SetActive(false);
}

}  // namespace gm
