#pragma once

#include "engine/data/codec.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

struct AudioClip;

// A sound clip field travels as the clip's name in data/audio/clips.json.
template <>
struct Codec<const AudioClip*> {
  static Json Write(const AudioClip* clip, ValueContext& ctx);
  static const AudioClip* Read(const Json& j, ValueContext& ctx);
};

// The one music source: a clip that plays (looping or not) and pauses.
class AudioSource : public Component {
 public:
  static constexpr std::string_view kTypeName = "AudioSource";
  static void Describe(TypeBuilder<AudioSource>& t);

  const AudioClip* clip = nullptr;
  bool loop = true;
  bool playOnAwake = false;

  void Awake() override;
  void Play();
  void Pause();
  bool isPlaying() const;
};

}  // namespace gm
