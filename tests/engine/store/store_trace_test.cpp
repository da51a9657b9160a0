/*
 * Checks the steps a key-value store reports to a tracer, and that they agree with the database
 * file. A fixture opens a store in a temporary directory and turns what the tracer hears into
 * strings in one shared list. Two tests compare that list with an exact order of steps; the last
 * plays it back into a map and compares the map with a freshly opened store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

using ::testing::ElementsAre;

// The steps a crash test reads back: "committed" must mean on disk, and a change with a failed
// set must never be told as committed.
class StoreTrace : public ::testing::Test {
 protected:
  TempDir dir;
  Log log;
  // Must come after `dir` and `log`: members are initialised in order of declaration and this one
  // uses both.
  std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(dir.path() / "save.db", log);
  std::vector<std::string> steps;

  void SetUp() override {
    log.SetEcho(false);
    store->SetTracer(
        [this](KeyValueStore::Step step, std::string_view key, const KeyValueStore::Value* value) {
          switch (step) {
            case KeyValueStore::Step::kBegins:
              return steps.push_back("begins");
            case KeyValueStore::Step::kSet:
              // `value` is read for this step alone; an int and a string both become text, so
              // setting coin to 5 gives "coin=5".
              return steps.push_back(std::string(key) + "=" +
                                     (std::holds_alternative<int>(*value)
                                          ? std::to_string(std::get<int>(*value))
                                          : std::get<std::string>(*value)));
            case KeyValueStore::Step::kDeletedAll:
              return steps.push_back("deleted all");
            case KeyValueStore::Step::kCommitted:
              return steps.push_back("committed");
            case KeyValueStore::Step::kRolledBack:
              return steps.push_back("rolled back");
          }
        });
  }
};

TEST_F(StoreTrace, EachSetABatchAndADeleteAllIsOneChange) {
  store->SetInt("coin", 5);
  {
    KeyValueStore::Batch outer(*store);
    store->SetInt("coin", 1);
    // Opened while `outer` is still alive, so it adds no "begins" or "committed" of its own.
    KeyValueStore::Batch inner(*store);
    store->SetString("hook", "big");
  }
  store->DeleteAll();
  EXPECT_THAT(steps, ElementsAre("begins", "coin=5", "committed", "begins", "coin=1", "hook=big",
                                 "committed", "begins", "deleted all", "committed"));
}

TEST_F(StoreTrace, AChangeThatCouldNotBeSavedIsRolledBack) {
  std::filesystem::remove(dir.path() / "save.db");
  store->SetInt("coin", 5);
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("level", 2);
  }
  // "level=2" comes twice: when it is set, and again after the unsaved "coin=5" when the commit is
  // tried.
  EXPECT_THAT(steps, ElementsAre("begins", "coin=5", "rolled back", "begins", "level=2",
                                 // what the commit would have carried with it
                                 "coin=5", "level=2", "rolled back"));
}

// The journal's committed changes, played in order, give what is on disk, also when a change
// carries earlier ones that could not be saved.
TEST_F(StoreTrace, CommittedStepsReplayToWhatIsOnDisk) {
  store->SetInt("coin", 1);
  store->SetString("hook", "small");
  {
    // Another connection holds the write lock: the next change cannot be saved.
    sqlite3* other = nullptr;
    sqlite3_open((dir.path() / "save.db").c_str(), &other);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for a first write, and none
    // follows here.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    {
      KeyValueStore::Batch batch(*store);
      store->DeleteAll();
      store->SetInt("coin", 2);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  {
    // With the lock gone this change can be saved, and it brings the earlier delete and coin=2
    // along.
    KeyValueStore::Batch batch(*store);
    store->SetInt("level", 3);
  }
  std::map<std::string, std::string> replay, pending;
  bool clear = false;
  for (const std::string& step : steps) {
    if (step == "begins") {
      // Drops what a rolled back change left behind, which is why "rolled back" needs no branch
      // that acts.
      pending.clear();
      clear = false;
    } else if (step == "deleted all") {
      // Sets made earlier in the same change are gone too, but `replay` must wait for the commit.
      pending.clear();
      clear = true;
    } else if (step == "committed") {
      // Clearing comes before the sets, or coin=2 would be wiped by the delete that preceded it.
      if (clear) replay.clear();
      for (const auto& [key, value] : pending) replay[key] = value;
    } else if (step != "rolled back") {
      pending[step.substr(0, step.find('='))] = step.substr(step.find('=') + 1);
    }
  }
  EXPECT_EQ(replay, (std::map<std::string, std::string>{{"coin", "2"}, {"level", "3"}}));
  // Closes the first connection, so that the entries below are read by a new store.
  store.reset();
  std::map<std::string, std::string> disk;
  for (const auto& [key, value] : KeyValueStore::Open(dir.path() / "save.db", log)->Entries()) {
    // Throws if a string is left, as "hook" would be had the delete not reached the disk.
    disk[key] = std::to_string(std::get<int>(value));
  }
  EXPECT_EQ(disk, replay);
}

}  // namespace
}  // namespace gm::test
