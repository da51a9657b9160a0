/*
 * Plays the game's sounds and applies the stored sound settings, through one shared helper that
 * outlives scene changes. Awake makes the first helper the `Instance` and removes later ones. The
 * Make methods send their clip and a play count through Play to MakeSound, which reads the stored
 * switch on every call, so a change made by ChangeSound holds from the next effect on. The volumes
 * come from the same store but are applied apart from the switch, by ApplyVolumes.
 */
#include "game/sound/SoundEffectsHelper.h"

#include <algorithm>

#include "engine/audio/audio_backend.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "game/core/MyConstant.h"

namespace gm {

// Null before the first Awake and again once that helper is destroyed, so users have to test it.
SoundEffectsHelper* SoundEffectsHelper::Instance = nullptr;

namespace {
// These numbers are what the store holds under keySound; changing them would change the meaning of
// settings already stored.
constexpr int kSoundOn = 1;
constexpr int kSoundOff = 0;
}  // namespace

// The string keys stand apart from the C++ names: when a member is renamed, its key has to stay,
// or data that uses the old key no longer finds it.
void SoundEffectsHelper::Describe(TypeBuilder<SoundEffectsHelper>& t) {
  using S = SoundEffectsHelper;
  t.field("dopMoiCaSound", &S::dopMoiCaSound)
      .field("dopMoiItemSound", &S::dopMoiItemSound)
      .field("biDopSound", &S::biDopSound)
      .field("gameWinSound", &S::gameWinSound)
      .field("gameLoseSound", &S::gameLoseSound)
      .field("buttonSound", &S::buttonSound)
      .field("songBienSound", &S::songBienSound)
      .field("bienHinhSound", &S::bienHinhSound)
      .field("botNuocSound", &S::botNuocSound)
      .field("thaCaXuongNuocSound", &S::thaCaXuongNuocSound)
      .field("catchFishSound", &S::catchFishSound)
      .field("clockSound", &S::clockSound)
      .field("samSetSound", &S::samSetSound)
      .field("giamTocDoSound", &S::giamTocDoSound)
      .field("bomTimeSound", &S::bomTimeSound)
      .field("bomSound", &S::bomSound)
      .field("vitSound", &S::vitSound)
      .field("finishKeoCauSound", &S::finishKeoCauSound)
      .field("coinCollect", &S::coinCollect)
      .field("coinCollectButton", &S::coinCollectButton)
      .field("coinDropButton", &S::coinDropButton)
      .field("catJumpSound", &S::catJumpSound)
      .field("catEatSound", &S::catEatSound)
      .field("bgSound", &S::bgSound)
      .method("BeginSound", &S::BeginSound)
      .method("ChangeSound", &S::ChangeSound)
      .method("ApplyVolumes", &S::ApplyVolumes)
      .method("MakeThaCaXuongNuocSound", &S::MakeThaCaXuongNuocSound)
      .method("MakeCatchFishSound", &S::MakeCatchFishSound)
      .method("MakeDopMoiItemSound", &S::MakeDopMoiItemSound)
      .method("MakeCoinCollectSound", &S::MakeCoinCollectSound)
      .method("MakeFinishKeoCauSound", &S::MakeFinishKeoCauSound)
      .method("MakeCatJumpSound", &S::MakeCatJumpSound)
      .method("MakeCatEatSound", &S::MakeCatEatSound)
      .method("MakeBiDopSound", &S::MakeBiDopSound)
      .method("MakeVitSound", &S::MakeVitSound)
      .method("MakeClockSound", &S::MakeClockSound)
      .method("MakeSamSetSound", &S::MakeSamSetSound)
      .method("MakeGiamVanTocSound", &S::MakeGiamVanTocSound)
      .method("MakeBomSound", &S::MakeBomSound)
      .method("MakeGameWinSound", &S::MakeGameWinSound)
      .method("MakeGameLoseSound", &S::MakeGameLoseSound)
      .method("MakeButtonSound", &S::MakeButtonSound)
      .method("MakeCoinCollectButtonSound", &S::MakeCoinCollectButtonSound)
      .method("MakeCoinDropButtonSound", &S::MakeCoinDropButtonSound)
      .method("MakeDopMoiCaSound", &S::MakeDopMoiCaSound)
      .method("MakeSongBienSound", &S::MakeSongBienSound)
      .method("MakeBienHinhSound", &S::MakeBienHinhSound)
      .method("MakeBotNuocSound", &S::MakeBotNuocSound)
      .method("MakeTimeBomSound", &S::MakeTimeBomSound);
}

void SoundEffectsHelper::Awake() {
  // A second helper leaves before BeginSound, so it neither starts its own music nor replaces the
  // shared pointer.
  if (Instance) {
    engine().world().DestroyImmediate(gameObject());
    // The object is gone after DestroyImmediate, so nothing below may run on it.
    return;
  }
  BeginSound();
  Instance = this;
  engine().world().DontDestroyOnLoad(gameObject());
}

void SoundEffectsHelper::OnDestroy() {
  // A duplicate removed in Awake isn't the `Instance`, and its end must leave the live helper's
  // pointer alone.
  if (Instance == this) Instance = nullptr;
}

int SoundEffectsHelper::VolumeSteps(const KeyValueStore& store, std::string_view key) {
  // A volume that was never stored counts as full, not as silence.
  if (!store.Has(key)) return MyConstant::kVolumeSteps;
  // Keeps the share worked out in ApplyVolumes between 0 and 1, whatever number is stored.
  return std::clamp(store.GetInt(key), 0, MyConstant::kVolumeSteps);
}

void SoundEffectsHelper::ApplyVolumes() {
  const KeyValueStore& store = engine().store();
  const auto share = [&store](std::string_view key) {
    // The cast has to come before the division: whole-number division would give 0 for every step
    // below full. If kVolumeSteps were 10, a stored 7 would give 0.7.
    return static_cast<float>(VolumeSteps(store, key)) / MyConstant::kVolumeSteps;
  };
  engine().audio().SetVolumes(share(MyConstant::keyMusicVolume),
                              share(MyConstant::keyEffectsVolume));
}

void SoundEffectsHelper::BeginSound() {
  // Comes before the music starts, so that it starts at the stored volume.
  ApplyVolumes();
  KeyValueStore& store = engine().store();
  // Switches sound on when no choice is stored yet. MakeSound and ChangeSound read the key without
  // checking that it exists, so they rely on this write.
  if (!store.Has(MyConstant::keySound)) store.SetInt(MyConstant::keySound, kSoundOn);
  const int sound = store.GetInt(MyConstant::keySound);
  // Stands after the default is stored, so a helper without music still leaves the switch set for
  // the effects.
  if (!bgSound) return;
  if (sound == kSoundOn) {
    bgSound->Play();
  } else if (sound == kSoundOff) {
    bgSound->Pause();
  }
}

void SoundEffectsHelper::ChangeSound() {
  KeyValueStore& store = engine().store();
  const int sound = store.GetInt(MyConstant::keySound);
  if (sound == kSoundOn) {
    // Stored even when there is no `bgSound`, since the effects depend on this switch too. Only
    // the music is paused; nothing here stops an effect that has already started.
    store.SetInt(MyConstant::keySound, kSoundOff);
    if (bgSound) bgSound->Pause();
  } else if (sound == kSoundOff) {
    store.SetInt(MyConstant::keySound, kSoundOn);
    if (bgSound) bgSound->Play();
  }
}

void SoundEffectsHelper::MakeSound(const AudioClip* clip, std::string_view label) {
  // Every effect passes this gate. A clip that isn't assigned is skipped quietly, so the Make
  // methods need no test of their own.
  if (engine().store().GetInt(MyConstant::keySound) != kSoundOn || !clip) return;
  engine().audio().PlayOneShot(*clip, 1.0f, label);
}

void SoundEffectsHelper::Play(const AudioClip* clip, int plays, std::string_view label) {
  // The plays are requested in one go with no wait between them, so a count of 3 means three
  // copies started together at volume 1.0, not one sound heard three times in a row. A count of 0
  // plays nothing.
  for (int i = 0; i < plays; ++i) MakeSound(clip, label);
}

void SoundEffectsHelper::MakeThaCaXuongNuocSound() {
  // The label repeats the method's own name, here and in the methods below, so a rename has to
  // change both.
  Play(thaCaXuongNuocSound, 3, "MakeThaCaXuongNuocSound");
}
void SoundEffectsHelper::MakeCatchFishSound() { Play(catchFishSound, 3, "MakeCatchFishSound"); }
// Both the starfish and the caught pearl use this as their arrival sound, so a new clip changes
// both.
void SoundEffectsHelper::MakeDopMoiItemSound() { Play(dopMoiItemSound, 3, "MakeDopMoiItemSound"); }
// Asks for a single play, as do the other coin sounds, the two cat sounds and the duck's; the
// remaining effects ask for three.
void SoundEffectsHelper::MakeCoinCollectSound() { Play(coinCollect, 1, "MakeCoinCollectSound"); }
void SoundEffectsHelper::MakeFinishKeoCauSound() {
  Play(finishKeoCauSound, 3, "MakeFinishKeoCauSound");
}
void SoundEffectsHelper::MakeCatJumpSound() { Play(catJumpSound, 1, "MakeCatJumpSound"); }
void SoundEffectsHelper::MakeCatEatSound() { Play(catEatSound, 1, "MakeCatEatSound"); }
void SoundEffectsHelper::MakeBiDopSound() { Play(biDopSound, 3, "MakeBiDopSound"); }
void SoundEffectsHelper::MakeVitSound() { Play(vitSound, 1, "MakeVitSound"); }
void SoundEffectsHelper::MakeClockSound() { Play(clockSound, 3, "MakeClockSound"); }
void SoundEffectsHelper::MakeSamSetSound() { Play(samSetSound, 3, "MakeSamSetSound"); }
// The clip's field is `giamTocDoSound`, a different name from the method's; the slow-down pickup
// calls this when the hook touches it.
void SoundEffectsHelper::MakeGiamVanTocSound() { Play(giamTocDoSound, 3, "MakeGiamVanTocSound"); }
void SoundEffectsHelper::MakeBomSound() { Play(bomSound, 3, "MakeBomSound"); }
void SoundEffectsHelper::MakeGameWinSound() { Play(gameWinSound, 3, "MakeGameWinSound"); }
void SoundEffectsHelper::MakeGameLoseSound() { Play(gameLoseSound, 3, "MakeGameLoseSound"); }
void SoundEffectsHelper::MakeButtonSound() { Play(buttonSound, 3, "MakeButtonSound"); }
void SoundEffectsHelper::MakeCoinCollectButtonSound() {
  Play(coinCollectButton, 1, "MakeCoinCollectButtonSound");
}
void SoundEffectsHelper::MakeCoinDropButtonSound() {
  Play(coinDropButton, 1, "MakeCoinDropButtonSound");
}
void SoundEffectsHelper::MakeDopMoiCaSound() { Play(dopMoiCaSound, 3, "MakeDopMoiCaSound"); }
void SoundEffectsHelper::MakeSongBienSound() { Play(songBienSound, 3, "MakeSongBienSound"); }
void SoundEffectsHelper::MakeBienHinhSound() { Play(bienHinhSound, 3, "MakeBienHinhSound"); }
void SoundEffectsHelper::MakeBotNuocSound() { Play(botNuocSound, 3, "MakeBotNuocSound"); }
// Uses `bomTimeSound`; the similarly named `bomSound` belongs to MakeBomSound.
void SoundEffectsHelper::MakeTimeBomSound() { Play(bomTimeSound, 3, "MakeTimeBomSound"); }

}  // namespace gm
