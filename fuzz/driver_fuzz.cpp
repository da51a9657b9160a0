// Driver requests from hostile bytes, one per line, against a small scene with a camera, a
// button, a line, physics bodies and a sound: every line gets one reply that is a valid JSON
// object with "ok", and nothing reaches a sanitizer.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/driver/driver.h"
#include "engine/engine.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

// Clicking Play calls SetPosition on Line with index 1, the second of its two points, so a request
// on one object can reach another's component.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]},
                                    {"type": "Canvas"}],
   "children": [
     {"name": "Play", "components": [
       {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
       {"type": "Button", "onClick": [{"object": "Line", "component": "LineRenderer",
                                       "method": "SetPosition", "args": [1, [1, 2, 0]]}]}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "Play"}]}]}]},
  {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [1, 1, 0]]}]},
  {"name": "Ball", "position": [0, 3, 0], "components": [
    {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}, {"type": "AudioSource"},
    {"type": "Animator", "rules": []}]},
  {"name": "Floor", "components": [{"type": "BoxCollider2D"}]}
]})";

// The fuzzer looks for faults, not for slow requests: long runs of frames are left out.
constexpr double kMaxFrames = 120;

// Text that is not a JSON object returns false here, so malformed requests still reach the driver.
// With the default dt of 1/60, a "seconds" request with s = 3 comes to 180 frames and is skipped,
// while s = 1 comes to 60 and runs.
bool AsksForLongRun(const std::string& line) {
  const nlohmann::json req = nlohmann::json::parse(line, nullptr, false);
  if (!req.is_object()) return false;
  const auto number = [&](const char* key, double fallback) {
    const auto it = req.find(key);
    return it != req.end() && it->is_number() ? it->get<double>() : fallback;
  };
  // The JSON default lets an op of the wrong type be tested first and read as empty; asking for a
  // string straight away would throw on a number.
  const std::string op =
      req.value("op", nlohmann::json()).is_string() ? req["op"].get<std::string>() : "";
  if (op == "frames") return number("n", 0) > kMaxFrames;
  // A dt of 0 with a positive s divides to infinity and is skipped; a negative ratio, or 0 / 0,
  // compares false and goes to the driver.
  if (op == "seconds") return number("s", 0) / number("dt", 1.0 / 60) > kMaxFrames;
  return false;
}

fs::path DataDir() {
  // Built by the first input and reused by later ones, so the scene files are written once per
  // process.
  static const fs::path dir = [] {
    const fs::path d = gm::fuzz::ScratchDir() / "data";
    gm::fuzz::WriteFile(d / "scenes" / "fixture.json", kScene);
    gm::fuzz::WriteFile(d / "scenes" / "empty.json", R"({"objects": []})");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gm::EngineConfig config;
  config.dataDir = DataDir();
  config.storeFile = gm::fuzz::ScratchDir() / "save" / "save.db";
  config.seed = 1;
  gm::Engine engine(config);
  engine.log().SetEcho(false);
  engine.LoadSceneNow("fixture");
  gm::Driver driver(engine);

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  // With "a\nb", from goes 0, 2, 4 and passes the size of 3, which ends the loop. At from == size
  // the line is empty and gets skipped.
  while (from <= input.size() && !driver.quitRequested()) {
    std::size_t end = input.find('\n', from);
    if (end == std::string_view::npos) end = input.size();
    const std::string line(input.substr(from, end - from));
    // Advanced before the skip below, or a skipped line would be read again forever.
    from = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos || AsksForLongRun(line)) continue;
    const std::string reply = driver.ReplyLine(line);
    const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    // The order matters: a discarded parse is not an object, and indexing a const object needs the
    // key to be present.
    if (reply.find('\n') != std::string::npos || !parsed.is_object() || !parsed.contains("ok") ||
        !parsed["ok"].is_boolean()) {
      std::fprintf(stderr, "bad reply to %s: %s\n", line.c_str(), reply.c_str());
      std::abort();
    }
  }
  return 0;
}
