#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace gm::test {

struct BinaryRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
  // Each line must be a complete JSON value, as a blank or partial one makes parse throw. Empty
  // output gives no replies.
  std::vector<nlohmann::json> Replies() const {
    std::vector<nlohmann::json> replies;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
      replies.push_back(nlohmann::json::parse(line));
    return replies;
  }
};

// A variable of the game's environment: set to `value`, or unset without one.
struct EnvVar {
  std::string name;
  std::optional<std::string> value;
};

// Runs the game binary with `args`, `input` on its standard input, SDL's dummy drivers and
// then `env` in its environment.
inline BinaryRun RunGame(const std::vector<std::string>& args, const std::string& input = "",
                         const std::vector<EnvVar>& env = {}) {
  TempDir io;
  const auto in = io.path() / "in", out = io.path() / "out", err = io.path() / "err";
  WriteFile(in, input);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(in.c_str(), "rb", stdin) || !std::freopen(out.c_str(), "wb", stdout) ||
        !std::freopen(err.c_str(), "wb", stderr)) {
      _exit(126);
    }
    std::vector<char*> argv;
    std::string binary = GM_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const EnvVar& v : env) {
      if (v.value) {
        setenv(v.name.c_str(), v.value->c_str(), 1);
      } else {
        unsetenv(v.name.c_str());
      }
    }
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  BinaryRun run;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  };
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

}  // namespace gm::test
