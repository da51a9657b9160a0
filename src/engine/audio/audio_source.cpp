/*
 * Ties a scene's music component to the engine's audio backend, and turns clip pointers into clip
 * names in JSON and back. Whether music plays is known to the backend, not to the component, so
 * Pause and isPlaying act on whatever music the backend holds, even if another AudioSource started
 * it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"

namespace gm {

Json Codec<const AudioClip*>::Write(const AudioClip* clip, ValueContext&) {
  return clip ? Json(clip->name) : Json(nullptr);
}

const AudioClip* Codec<const AudioClip*>::Read(const Json& j, ValueContext& ctx) {
  if (j.is_null()) return nullptr;
  const std::string name = Codec<std::string>::Read(j, ctx);
  // An unknown name throws instead of reading as null, which would pass for a field left empty on
  // purpose.
  const AudioClip* clip = ctx.resources().Clip(name);
  if (!clip) {
    throw DataError(fmt::format("no sound clip named \"{}\" in {}", ClipText(name),
                                (ctx.resources().dataDir() / "audio" / "clips.json").string()));
  }
  return clip;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .method("Play", &AudioSource::Play)
      .method("Pause", &AudioSource::Pause)
      .method("isPlaying", &AudioSource::isPlaying);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  // Without a clip this does nothing: music already playing goes on.
  if (clip) engine().audio().PlayMusic(*clip, loop);
}

void AudioSource::Pause() { engine().audio().PauseMusic(); }

bool AudioSource::isPlaying() const { return engine().audio().MusicPlaying(); }

}  // namespace gm
