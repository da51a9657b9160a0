/*
 * Runs the real game binary as child processes that share a save folder, and checks who may write
 * the coins kept there. GameProcess sends one JSON request per line to a child's standard input
 * and reads one line back, so request and answer alternate strictly. Each test stores a coin
 * value, reopens the same folder with another process and compares what that one reads. Processes
 * started with the same folder share nothing but its files, so the order in which they start and
 * finish is part of each test.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// A file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A game driven one request at a time over pipes, kept running between requests; `prefix`
// runs before the binary (to start it as another user).
class GameProcess {
 public:
  // `in` carries requests to the child and `out` carries answers back; index 0 is the reading end
  // of each. The default initializers have already run here, so `err_` names a file in an existing
  // folder.
  explicit GameProcess(std::vector<std::string> args, std::vector<std::string> prefix = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      // Opened before execvp, so the descriptor belongs to the test's own user and stays writable
      // when `prefix` switches to another one.
      const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, STDERR_FILENO);
      // If the child kept the writing end of its own input, it would not see end of input when the
      // parent closes `to_`, and Finish would wait forever.
      close(in[1]);
      close(out[0]);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<std::string> all = prefix;
      all.push_back(GM_BINARY);
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      // These pointers lead into the strings of `all`, which must stay unchanged until execvp.
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      // Reached only when execvp fails. _exit skips the exit handlers and the buffered output
      // copied from the test process.
      _exit(127);
    }
    // With the parent's copy of `out[1]` closed, a child that dies gives Send an end of file
    // instead of a read that blocks.
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~GameProcess() {
    // Finish sets `pid_` to -1, so a process already finished by the test is not closed twice.
    if (pid_ > 0) Finish();
  }

  // The flush is needed because the parent then blocks on the answer: a request left in the buffer
  // would have both sides waiting. A child that closes its output without answering gives a null
  // json, whose fields compare unequal to the expected values.
  json Send(const json& request) {
    std::fprintf(to_, "%s\n", request.dump().c_str());
    std::fflush(to_);
    std::string line;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) line += static_cast<char>(c);
    return line.empty() ? json() : json::parse(line);
  }
  // Quits and waits; the exit status.
  int Finish() {
    std::fclose(to_);  // end of input ends the driver
    std::fclose(from_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by a signal gives -1, which no normal exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() const { return Slurp(err_); }

 private:
  // Declared before `err_`, which is built from its path, and destroyed after the destructor body
  // has waited for the child.
  TempDir io_;
  fs::path err_ = io_.path() / "err";
  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
};

json SetCoin(int value) {
  return {{"op", "store"}, {"action", "set_int"}, {"key", "coin"}, {"value", value}};
}
json GetCoin() { return {{"op", "store"}, {"action", "get_int"}, {"key", "coin"}}; }
json NoticeText() {
  return {
      {"op", "get"}, {"object", "SaveNotice/Band/Line"}, {"component", "Text"}, {"field", "text"}};
}
json Frames(int n) { return {{"op", "frames"}, {"n", n}}; }

std::vector<std::string> DriverArgs(const fs::path& save) {
  return {"--headless", "--driver", "--save-dir", save.string(), "--scene", "boot"};
}

// Two copies of the game on one save would each overwrite the other's coins: the second plays
// from what the save holds, says so, and saves nothing; the first goes on saving.
TEST(SaveProcess, ASecondGameOnTheSameSavePlaysWithoutSavingAndSaysSo) {
  TempDir save;
  GameProcess first(DriverArgs(save.path()));
  ASSERT_EQ(first.Send(SetCoin(40))["ok"], true);

  GameProcess second(DriverArgs(save.path()));
  EXPECT_EQ(second.Send(GetCoin())["value"], 40);
  EXPECT_EQ(second.Send(SetCoin(99))["ok"], true);
  second.Send(Frames(2));
  EXPECT_EQ(second.Send(NoticeText())["value"],
            "The game is already open with this save: progress made here will not be saved.");
  // The second process inherited the first one's pipe ends at fork, so it has to exit before
  // closing `first`'s input can count as end of input there.
  EXPECT_EQ(second.Finish(), 0);
  EXPECT_THAT(second.Err(), HasSubstr("already open with the save"));

  // Still 40 in the running first copy: the 99 was accepted by the second but stayed there.
  EXPECT_EQ(first.Send(GetCoin())["value"], 40);
  EXPECT_EQ(first.Send(SetCoin(41))["ok"], true);
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_THAT(first.Err(), ::testing::Not(HasSubstr("already open")));

  GameProcess third(DriverArgs(save.path()));
  EXPECT_EQ(third.Send(GetCoin())["value"], 41) << "the second copy's 99 was never saved";
  EXPECT_EQ(third.Finish(), 0);
  EXPECT_THAT(third.Err(), ::testing::Not(HasSubstr("already open")));
}

// A save folder the game may not write: as another user when the tests run as root (who may
// write anything), else by taking away the write permission.
TEST(SaveProcess, AReadOnlySaveFolderSaysTheDiskIsReadOnlyAndPlaysFromTheSave) {
  TempDir save;
  {
    // The inner scope ends the process that creates the save before the permissions change.
    GameProcess maker(DriverArgs(save.path()));
    ASSERT_EQ(maker.Send(SetCoin(12))["ok"], true);
    ASSERT_EQ(maker.Finish(), 0);
  }
  std::vector<std::string> prefix;
  if (geteuid() == 0) {
    prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // Others may enter and read the folder but not write to it, whatever its mode was before.
    chmod(save.path().c_str(), 0755);
  } else {
    // Both modes matter: 0444 stops writes to the save itself, 0555 stops files being created or
    // replaced beside it.
    chmod((save.path() / "save.db").c_str(), 0444);
    chmod(save.path().c_str(), 0555);
  }
  const auto before = fs::last_write_time(save.path() / "save.db");
  {
    GameProcess game(DriverArgs(save.path()), prefix);
    EXPECT_EQ(game.Send(GetCoin())["value"], 12);
    EXPECT_EQ(game.Send(SetCoin(13))["ok"], true);
    EXPECT_EQ(game.Send(GetCoin())["value"], 13) << "it plays on in memory";
    game.Send(Frames(2));
    EXPECT_EQ(game.Send(NoticeText())["value"],
              "The disk is read-only: your progress will not be saved.");
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_THAT(game.Err(), HasSubstr("the disk is read-only"));
    EXPECT_THAT(game.Err(), HasSubstr(save.path().string()));
  }
  // Write permission comes back so that the last process opens the save normally and the folder's
  // files can be deleted.
  chmod(save.path().c_str(), 0755);
  chmod((save.path() / "save.db").c_str(), 0644);
  EXPECT_EQ(fs::last_write_time(save.path() / "save.db"), before);
  GameProcess after(DriverArgs(save.path()));
  // The 13 lived only in the earlier process; the save still holds the maker's 12.
  EXPECT_EQ(after.Send(GetCoin())["value"], 12);
  EXPECT_EQ(after.Finish(), 0);
}

}  // namespace
}  // namespace gm::test
