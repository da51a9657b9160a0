#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "engine/store/save_notice.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs with the working folder at `dir`, restored after.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

TEST(StoreFaults, AFolderNamedLikeAUriIsAFolder) {
  // SQLite reads a name that begins "file:" as a URI, whose path and parameters could put the
  // store anywhere; the store opens by absolute path, so the folder is just a folder.
  TempDir dir;
  InFolder here(dir.path());
  const fs::path given = "file:elsewhere?mode=memory&vfs=unix-dotfile/save.db";
  Log log;
  {
    auto store = KeyValueStore::Open(given, log);
    EXPECT_TRUE(store->path().is_absolute());
    store->SetInt("coin", 12);
  }
  EXPECT_TRUE(fs::exists(dir.path() / given));
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
  auto again = KeyValueStore::Open(given, log);
  EXPECT_EQ(again->GetInt("coin"), 12) << "not an in-memory store";
}

TEST(StoreFaults, ADiskThatCannotBeWrittenAtStartSaysWhatAndWhere) {
  TempDir dir;
  const fs::path file = dir.path() / "save" / "save.db";
  Log log;
  std::string message;
  {
    // No file may grow: what a full disk does to a new store.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit none = old;
    none.rlim_cur = 0;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &none);
    try {
      KeyValueStore::Open(file, log);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
  }
  EXPECT_THAT(message, HasSubstr("cannot open save store \"" + file.string() + "\""));
  EXPECT_THAT(message, HasSubstr("the disk could not be read or written: File too large"));
}

// The real notice resource and its English text, in the test's own data folder.
class SaveNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    CopyGameData({"resources/Engine/SaveNotice.json", "lang/en/engine.json"});
    WriteScene("a", R"({"objects": [{"name": "A"}]})");
    Start().LoadSceneNow("a");
  }
  // Saving fails from now on: the file is gone.
  void BreakTheDisk() { fs::remove(storeFile()); }
  std::size_t Notices() { return engine().world().FindAllNamed("SaveNotice", true).size(); }
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldOnScreenOnceARun) {
  Frames(2);
  EXPECT_EQ(Notices(), 0u);
  BreakTheDisk();
  engine().store().SetInt("coin", 5);
  EXPECT_EQ(Notices(), 0u) << "shown after the frame, not in the middle of the game's code";
  Frames(1);
  ASSERT_EQ(Notices(), 1u);
  GameObject* line = engine().world().FindPath("SaveNotice/Band/Line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<Text>()->text,
            "Your progress could not be saved. Check that the disk has free space.");

  engine().store().SetInt("coin", 6);
  engine().LoadSceneNow("a");
  Frames(1);
  EXPECT_EQ(Notices(), 1u) << "one notice, across scene loads";

  // Real seconds count, so a paused game does not keep it for ever.
  engine().SetTimeScale(0);
  Frames(static_cast<int>(SaveNotice::kSeconds * 60) + 2);
  EXPECT_EQ(Notices(), 0u);
  engine().store().SetInt("coin", 7);
  Frames(2);
  EXPECT_EQ(Notices(), 0u) << "told once a run";
}

// A platform that knows why nothing can be saved says so in its own words; the first report
// of a run decides what the one notice says.
TEST_F(SaveNoticeTest, APlatformsReasonIsToldInItsOwnText) {
  engine().saveNotice().Report("engine.saveOtherTab");
  BreakTheDisk();
  engine().store().SetInt("coin", 5);
  Frames(1);
  GameObject* line = engine().world().FindPath("SaveNotice/Band/Line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<Text>()->text,
            "The game is open in another tab, so progress here is not saved. Close the other tab "
            "to save here.");
  EXPECT_EQ(Notices(), 1u);
}

}  // namespace
}  // namespace gm::test
