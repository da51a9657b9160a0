#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <unordered_map>

#include "engine/scene/type_info.h"

namespace gm {

class Engine;

// The automation driver: one JSON request per line in, one JSON reply per line out, in
// order. Game time moves only when a request asks for frames.
class Driver {
 public:
  using Operation = std::function<Json(const Json& request)>;

  explicit Driver(Engine& engine);
  // Adds or replaces an operation; game layers add their own.
  void AddOperation(std::string op, Operation handler);
  // Reads until "quit" or the end of input; returns the exit status.
  int Run(std::istream& in, std::ostream& out);
  // One request to one reply ({"ok": true, ...} or {"ok": false, "error": ...}).
  Json Handle(const Json& request);
  Json HandleLine(const std::string& line);
  // HandleLine's reply as the one line Run writes.
  std::string ReplyLine(const std::string& line);
  bool quitRequested() const { return quit_; }

 private:
  Engine& engine_;
  std::unordered_map<std::string, Operation> ops_;
  bool quit_ = false;

  void AddEngineOperations();
};

}  // namespace gm
