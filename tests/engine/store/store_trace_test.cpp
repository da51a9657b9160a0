/*
 * Collects what a key-value store reports to its tracer as plain strings and compares the whole
 * list, so a missing, extra or reordered step fails. The fixture opens a store in a temporary
 * directory and sets the tracer before each test; the tests then write to the store and read the
 * list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  // The store's initializer uses the directory and the log, so both come before it; members die in
  // reverse order, which destroys the store before them.
  TempDir dir;
  Log log;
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
    // Closes before the outer batch yet adds no step: the change is committed when the outermost
    // batch ends, so both sets share one "begins".
    KeyValueStore::Batch inner(*store);
    store->SetString("hook", "big");
  }
  store->DeleteAll();
  EXPECT_THAT(steps, ElementsAre("begins", "coin=5", "committed", "begins", "coin=1", "hook=big",
                                 "committed", "begins", "deleted all", "committed"));
}

TEST_F(StoreTrace, AChangeThatCouldNotBeSavedIsRolledBack) {
  // The file goes while the store has it open. The sets are still traced, but each change, single
  // or batch, ends in one "rolled back".
  std::filesystem::remove(dir.path() / "save.db");
  store->SetInt("coin", 5);
  {
    KeyValueStore::Batch batch(*store);
    store->SetInt("coin", 1);
    store->SetInt("level", 2);
  }
  EXPECT_THAT(steps, ElementsAre("begins", "coin=5", "rolled back", "begins", "coin=1", "level=2",
                                 "rolled back"));
}

}  // namespace
}  // namespace gm::test
