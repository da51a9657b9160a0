// Damaged save files: a played save (alone, or with its write-ahead log not yet folded in) is
// changed byte by byte and page by page as the input says, or replaced by the input itself,
// then opened, read, written and opened again. Opening never fails on what a file holds; a key
// of the played save comes back as it was unless the store tells the player it repaired or
// restarted the save (or it is the last change in a log, see below); and what was written
// after is there, whole, at the next opening.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/store.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using gm::KeyValueStore;
using Model = std::map<std::string, KeyValueStore::Value>;

constexpr std::size_t kPage = 4096;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Model& Played() {
  static const Model model = [] {
    Model m = {{"coin", 86603},
               {"levelMax", 4},
               {"levelNow", 3},
               {"numberLevel", 30},
               {"keyIndexHockSize", 17},
               {"keyIndexLength", 12},
               {"luoiCau3", 1},
               {"typeLuoiCauNow", 3},
               {"keysound", 1},
               {"Rate_number", 2},
               {"keyDayLastPlay", "01/02/2027 09:15:00 PM"}};
    for (int i = 0; i < 60; ++i) m.emplace("record/" + std::to_string(i), i * 11);
    return m;
  }();
  return model;
}

void Put(KeyValueStore& store, const std::string& key, const KeyValueStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

struct Base {
  std::string file;
  std::string log;  // empty: folded in
};

// The played save's bytes, made once: folded into the file, and with a live log.
const Base& PlayedBase(bool withLog) {
  static const std::array<Base, 2> bases = [] {
    std::array<Base, 2> out;
    for (int i = 0; i < 2; ++i) {
      const fs::path dir = gm::fuzz::ScratchDir() / ("base" + std::to_string(i));
      fs::remove_all(dir);
      gm::Log log;
      log.SetEcho(false);
      auto store = KeyValueStore::Open(dir / "save.db", log);
      for (const auto& [key, value] : Played()) Put(*store, key, value);
      if (i == 1) {
        // A kill now would leave the log beside the file: copy both while the store is open.
        out[i] = {ReadBytes(dir / "save.db"), ReadBytes(dir / "save.db-wal")};
      } else {
        store.reset();
        out[i] = {ReadBytes(dir / "save.db"), {}};
      }
    }
    return out;
  }();
  return bases[withLog ? 1 : 0];
}

// Each step of the input: one byte of kind and target, three of argument.
void Mutate(std::string& main, std::string& log, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::string& bytes = (data[i] & 0x80) && !log.empty() ? log : main;
    if (bytes.empty()) continue;
    const std::size_t arg = data[i + 1] | (data[i + 2] << 8);
    const auto value = static_cast<char>(data[i + 3]);
    const std::size_t pages = (bytes.size() + kPage - 1) / kPage;
    switch (data[i] & 0x7) {
      case 0:  // flip bits of one byte
        bytes[arg % bytes.size()] ^= value == 0 ? 1 : value;
        break;
      case 1:  // set one byte
        bytes[arg % bytes.size()] = value;
        break;
      case 2: {  // a page of zeros, or of one byte
        const std::size_t at = (arg % pages) * kPage;
        for (std::size_t b = at; b < at + kPage && b < bytes.size(); ++b) bytes[b] = value;
        break;
      }
      case 3: {  // one page copied over another
        const std::size_t from = (arg % pages) * kPage, to = (value % pages) * kPage;
        for (std::size_t b = 0; b < kPage && from + b < bytes.size() && to + b < bytes.size(); ++b)
          bytes[to + b] = bytes[from + b];
        break;
      }
      case 4:  // cut short
        bytes.resize(arg % (bytes.size() + 1));
        break;
      case 5:  // grown
        bytes.append(1 + arg % 64, value);
        break;
      default:  // a run of bytes set
        for (std::size_t b = 0; b < 1 + (data[i + 3] & 15); ++b) {
          bytes[(arg + b) % bytes.size()] = static_cast<char>(data[i + 3] * (b + 1));
        }
        break;
    }
  }
}

std::unique_ptr<KeyValueStore> OpenOrFail(const fs::path& file, gm::Log& log) {
  try {
    return KeyValueStore::Open(file, log);
  } catch (const std::runtime_error& e) {
    Fail(std::string("a damaged file stopped the store from opening: ") + e.what());
  }
}

Model Held(const KeyValueStore& store) {
  const auto entries = store.Entries();
  return Model(entries.begin(), entries.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const fs::path dir = gm::fuzz::ScratchDir() / "save";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "save.db";
  // The first byte: 0-1 the played save (without or with its live log) changed by the steps
  // that follow; 2 the rest of the input is the file itself.
  const int mode = data[0] % 3;
  std::string main, wal;
  if (mode == 2) {
    main.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    const Base& base = PlayedBase(mode == 1);
    main = base.file;
    wal = base.log;
    Mutate(main, wal, data + 1, size - 1);
  }
  // A log cut at the edge of a frame, or where a killed write stops (a system page boundary),
  // reads as a shorter log: what was cut cannot be missed.
  const std::size_t tail = wal.size() < 32 ? 1 : (wal.size() - 32) % (24 + kPage);
  const auto systemPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const bool logCutAtAnEdge =
      mode == 1 && wal.size() < PlayedBase(true).log.size() &&
      (wal.empty() || tail == 0 || tail == 24 || (systemPage != 0 && wal.size() % systemPage == 0));
  gm::fuzz::WriteFile(file, main);
  if (!wal.empty()) gm::fuzz::WriteFile(dir / "save.db-wal", wal);

  gm::Log log;
  log.SetEcho(false);
  Model written;
  {
    auto store = OpenOrFail(file, log);
    if (store->start() == KeyValueStore::Start::kInUse ||
        store->start() == KeyValueStore::Start::kReadOnly || !store->saving()) {
      Fail("a damaged file was taken for a save in use or a disk that cannot be written");
    }
    const Model held = Held(*store);
    const bool told = store->start() == KeyValueStore::Start::kRepaired ||
                      store->start() == KeyValueStore::Start::kStartedAgain;
    if (mode != 2 && !told && !logCutAtAnEdge) {
      // Damage to the last change in the log looks the same as a kill while it was written:
      // that change alone may be missing.
      const std::string& lastSet = Played().rbegin()->first;
      for (const auto& [key, value] : Played()) {
        const auto it = held.find(key);
        if (mode == 1 && key == lastSet && it == held.end()) continue;
        if (it == held.end() || it->second != value) {
          Fail("key " + key + " changed without a word");
        }
      }
    }
    // Written after: a single set, a change of several keys, a text.
    store->SetInt("coin", 1);
    {
      KeyValueStore::Batch batch(*store);
      store->SetInt("keyIndexLength", 2);
      store->SetString("keyDayLastPlay", "after");
    }
    written = Held(*store);
  }
  auto again = OpenOrFail(file, log);
  if (again->start() != KeyValueStore::Start::kOpened) {
    Fail("the store written after the repair is not sound: " + again->startDetail());
  }
  if (Held(*again) != written) Fail("what was written after opening did not come back whole");
  return 0;
}
