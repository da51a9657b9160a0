#pragma once

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

struct AudioClip;
class KeyValueStore;

// Plays every game sound through the one saved on/off switch, at the player's saved music and
// effects volumes; the music survives scene loads. A second copy removes itself in its
// creation step.
class SoundEffectsHelper : public Component {
 public:
  static constexpr std::string_view kTypeName = "SoundEffectsHelper";
  static void Describe(TypeBuilder<SoundEffectsHelper>& t);

  // The surviving copy, or null when there is none, so callers have to allow for null before Awake
  // and after OnDestroy.
  static SoundEffectsHelper* Instance;

  // The clips are held but not freed by this class. A null one makes its effect silent.
  const AudioClip* dopMoiCaSound = nullptr;
  const AudioClip* dopMoiItemSound = nullptr;
  const AudioClip* biDopSound = nullptr;
  const AudioClip* gameWinSound = nullptr;
  const AudioClip* gameLoseSound = nullptr;
  const AudioClip* buttonSound = nullptr;
  const AudioClip* songBienSound = nullptr;
  const AudioClip* bienHinhSound = nullptr;
  const AudioClip* botNuocSound = nullptr;
  const AudioClip* thaCaXuongNuocSound = nullptr;
  const AudioClip* catchFishSound = nullptr;
  const AudioClip* clockSound = nullptr;
  const AudioClip* samSetSound = nullptr;
  const AudioClip* giamTocDoSound = nullptr;
  const AudioClip* bomTimeSound = nullptr;
  const AudioClip* bomSound = nullptr;
  const AudioClip* vitSound = nullptr;
  const AudioClip* finishKeoCauSound = nullptr;
  const AudioClip* coinCollect = nullptr;
  const AudioClip* coinCollectButton = nullptr;
  const AudioClip* coinDropButton = nullptr;
  const AudioClip* catJumpSound = nullptr;
  const AudioClip* catEatSound = nullptr;
  // The background music. While it is null the switch still works for the effects.
  AudioSource* bgSound = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void BeginSound();
  void ChangeSound();
  // Hands the saved music and effects volumes to the sound device.
  void ApplyVolumes();
  // A saved volume in steps, 0 to MyConstant::kVolumeSteps (full when never set).
  static int VolumeSteps(const KeyValueStore& store, std::string_view key);
  // Plays the clip once when sound is on; `label` names the asking operation in recordings.
  void MakeSound(const AudioClip* clip, std::string_view label = "MakeSound");

  void MakeThaCaXuongNuocSound();
  void MakeCatchFishSound();
  void MakeDopMoiItemSound();
  void MakeCoinCollectSound();
  void MakeFinishKeoCauSound();
  void MakeCatJumpSound();
  void MakeCatEatSound();
  void MakeBiDopSound();
  void MakeVitSound();
  void MakeClockSound();
  void MakeSamSetSound();
  void MakeGiamVanTocSound();
  void MakeBomSound();
  void MakeGameWinSound();
  void MakeGameLoseSound();
  void MakeButtonSound();
  void MakeCoinCollectButtonSound();
  void MakeCoinDropButtonSound();
  void MakeDopMoiCaSound();
  void MakeSongBienSound();
  void MakeBienHinhSound();
  void MakeBotNuocSound();
  void MakeTimeBomSound();

 private:
  // Calls MakeSound `plays` times in a row; zero or less plays nothing.
  void Play(const AudioClip* clip, int plays, std::string_view label);
};

}  // namespace gm
