#pragma once

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace gm {

inline constexpr int kAudioSampleRate = 44100;

struct AudioClip;

// Makes a clip's samples when they are first needed (the sound library: nothing is synthesised
// before something asks for it).
class ClipMaker {
 public:
  // Starts making the clip unless that is under way or done: on the calling thread when `here`,
  // otherwise in the background. Safe from any thread.
  virtual void Ask(const AudioClip& clip, bool here) const = 0;

 protected:
  ~ClipMaker() = default;
};

// A sound: 16-bit PCM, interleaved when stereo. A clip of the sound library may still be
// being made when it is handed out: until it is ready only its name may be read.
struct AudioClip {
  std::string name;
  std::vector<std::int16_t> samples;
  int sampleRate = kAudioSampleRate;
  int channels = 1;
  // Becomes ready when the samples are written; not valid for a clip made whole.
  std::shared_future<void> rendering;
  // Who makes the samples on first need; none for a clip made whole or made by its owner.
  const ClipMaker* maker = nullptr;

  // True once the samples may be read, or when making them failed (WaitReady then says why).
  // A clip nobody has asked for yet starts being made in the background.
  bool ready() const;
  // Blocks until ready, making the clip on this thread when nothing else is making it; throws
  // std::runtime_error when the clip could not be made.
  void WaitReady() const;

  float seconds() const;
  // Largest |sample| as a fraction of full scale.
  float peak() const;
};

}  // namespace gm
