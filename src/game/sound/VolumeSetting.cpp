/*
 * Moves one saved volume a step at a time and redraws its row of bars. The store holds the level
 * and nothing here keeps a copy, so a change is written first and then read back by the bars.
 */
#include "game/sound/VolumeSetting.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "game/core/MyConstant.h"
#include "game/sound/SoundEffectsHelper.h"

namespace gm {

namespace {

std::string_view KeyOf(bool music) {
  return music ? MyConstant::keyMusicVolume : MyConstant::keyEffectsVolume;
}

}  // namespace

void VolumeSetting::OnEnable() { Show(); }

int VolumeSetting::Steps() const {
  return SoundEffectsHelper::VolumeSteps(engine().store(), KeyOf(music));
}

void VolumeSetting::Louder() { Move(1); }

void VolumeSetting::Quieter() { Move(-1); }

void VolumeSetting::Move(int by) {
  const int steps = std::clamp(Steps() + by, 0, MyConstant::kVolumeSteps);
  engine().store().SetInt(KeyOf(music), steps);
  Show();
  // Without a sound helper the new level is still saved and shown.
  if (SoundEffectsHelper* sound = SoundEffectsHelper::Instance) {
    sound->ApplyVolumes();
    // The effects' new level, heard.
    if (!music) sound->MakeButtonSound();
  }
}

// With 10 steps and 5 bars, level 3 would light bars 0 and 1: 0 and 10 are below 15, 20 is not.
void VolumeSetting::Show() {
  const int steps = Steps();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (!bars[i]) continue;
    // Spread over the bars: each bar is lit once the level reaches its share.
    const bool lit =
        static_cast<int>(i) * MyConstant::kVolumeSteps < steps * static_cast<int>(bars.size());
    bars[i]->color = lit ? litColor : unlitColor;
  }
}

}  // namespace gm
