#include "engine/audio/audio_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/audio/audio_recipe.h"
#include "engine/audio/audio_synth.h"
#include "engine/base/threads.h"
#include "engine/data/data_file.h"
#include "engine/data/json_file.h"

namespace gm {
namespace {

[[noreturn]] void Fail(std::string_view source, std::string_view problem) {
  throw std::runtime_error(fmt::format("{}: {}", source, problem));
}

}  // namespace

struct AudioLibrary::Impl final : ClipMaker {
  std::string source;
  std::vector<synth::Recipe> recipes;
  std::vector<AudioClip> clips;
  std::vector<std::promise<void>> promises;
  std::vector<std::shared_future<void>> ready;
  std::map<std::string, std::size_t, std::less<>> index;
  // Per clip: whether something has started making it.
  std::unique_ptr<std::atomic<bool>[]> taken;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::deque<std::size_t> queue;  // asked for in the background, not yet started
  int running = 0;                // background workers draining the queue
  // Declared last so it is destroyed first: the workers finish before what they write goes.
  std::vector<std::future<void>> workers;

  // A library dropped early (tests, quick exits) need not wait for the music to finish.
  ~Impl() {
    stop = true;
    for (auto& worker : workers) worker.wait();
  }

  void Make(std::size_t i) {
    try {
      std::optional<AudioClip> clip = RenderClipUnlessStopped(recipes[i], stop);
      if (!clip) return;
      // The name and the future are read by the game meanwhile; only the sound is written.
      AudioClip& out = clips[i];
      out.samples = std::move(clip->samples);
      out.sampleRate = clip->sampleRate;
      out.channels = clip->channels;
      promises[i].set_value();
    } catch (const std::exception& e) {
      promises[i].set_exception(
          std::make_exception_ptr(std::runtime_error(fmt::format("{}: {}", source, e.what()))));
    }
  }

  void Drain() {
    for (;;) {
      std::size_t i = 0;
      {
        const std::lock_guard lock(mutex);
        if (queue.empty() || stop) {
          --running;
          return;
        }
        i = queue.front();
        queue.pop_front();
      }
      Make(i);
    }
  }

  void Ask(const AudioClip& clip, bool here) const override {
    // The clips never move, and asking changes nothing a caller can see but the samples.
    auto& self = const_cast<Impl&>(*this);
    const auto i = static_cast<std::size_t>(&clip - clips.data());
    if (i >= clips.size() || self.taken[i].exchange(true)) return;
    // Without worker threads every clip is made on the thread that first asks for it.
    if (here || !kWorkerThreads) {
      self.Make(i);
      return;
    }
    const std::lock_guard lock(self.mutex);
    self.queue.push_back(i);
    // A few at a time: a core is left to the game.
    if (self.running < kBackgroundWorkers) {
      ++self.running;
      self.workers.push_back(std::async(std::launch::async, [&self] { self.Drain(); }));
    }
  }

  static constexpr int kBackgroundWorkers = 3;
};

AudioLibrary::AudioLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioLibrary::AudioLibrary(AudioLibrary&&) noexcept = default;
AudioLibrary& AudioLibrary::operator=(AudioLibrary&&) noexcept = default;
AudioLibrary::~AudioLibrary() = default;

AudioLibrary AudioLibrary::Load(const std::filesystem::path& file) {
  const std::string source = file.string();
  return FromJson(ParseJson(ReadDataFile(file), source), source);
}

AudioLibrary AudioLibrary::FromJson(const nlohmann::json& doc, std::string_view source) {
  if (!doc.is_object()) Fail(source, fmt::format("expected an object, got {}", doc.type_name()));
  for (const auto& item : doc.items()) {
    if (item.key() != "instruments" && item.key() != "clips") {
      Fail(source, fmt::format("{}: unknown field", item.key()));
    }
  }
  const auto clips = doc.find("clips");
  if (clips == doc.end()) Fail(source, "clips: missing");
  if (!clips->is_array()) {
    Fail(source, fmt::format("clips: expected an array, got {}", clips->type_name()));
  }

  auto impl = std::make_unique<Impl>();
  impl->source = std::string(source);
  try {
    const auto instruments = doc.find("instruments");
    const synth::Instruments parsed =
        instruments == doc.end() ? synth::Instruments{} : synth::ParseInstruments(*instruments);
    for (std::size_t i = 0; i < clips->size(); ++i) {
      synth::Recipe recipe = synth::ParseRecipe((*clips)[i], parsed);
      if (!impl->index.emplace(recipe.name, i).second) {
        Fail(fmt::format("clip '{}'", recipe.name), fmt::format("clips[{}]: duplicate name", i));
      }
      impl->recipes.push_back(std::move(recipe));
    }
  } catch (const std::runtime_error& e) {
    Fail(source, e.what());
  }
  const std::size_t count = impl->recipes.size();
  impl->clips.resize(count);
  impl->promises.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    impl->ready.push_back(impl->promises[i].get_future().share());
    impl->clips[i].name = impl->recipes[i].name;
    impl->clips[i].rendering = impl->ready[i];
    impl->clips[i].maker = impl.get();
  }
  impl->taken = std::make_unique<std::atomic<bool>[]>(count);
  return AudioLibrary(std::move(impl));
}

const AudioClip* AudioLibrary::Find(std::string_view name) const {
  const auto it = impl_->index.find(name);
  if (it == impl_->index.end()) return nullptr;
  return &impl_->clips[it->second];
}

const std::vector<AudioClip>& AudioLibrary::clips() const {
  for (const AudioClip& clip : impl_->clips) impl_->Ask(clip, false);
  for (const auto& ready : impl_->ready) ready.get();
  return impl_->clips;
}

}  // namespace gm
