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
  std::string NoticeText() {
    GameObject* line = engine().world().FindPath(SaveNotice::kLinePath);
    return line ? line->GetComponent<Text>()->text : "";
  }
  int FramesOfNotice() { return static_cast<int>(SaveNotice::kSeconds * 60) + 4; }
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

// A purchase undone is the player's own action failing: told each time, not once a run, and
// after any notice already on screen.
TEST_F(SaveNoticeTest, AnUndonePurchaseIsToldEachTime) {
  BreakTheDisk();
  engine().store().SetInt("coin", 5);
  auto buy = [this] {
    KeyValueStore::Batch batch(engine().store());
    engine().store().SetInt("coin", 1);
    EXPECT_FALSE(batch.SaveOrUndo());
  };
  buy();
  buy();  // while it waits: not twice
  Frames(1);
  EXPECT_EQ(NoticeText(), "Your progress could not be saved. Check that the disk has free space.");
  Frames(FramesOfNotice());
  EXPECT_EQ(Notices(), 1u);
  EXPECT_EQ(NoticeText(),
            "The purchase could not be saved, so it was not made. Check that the disk has free "
            "space.");
  Frames(FramesOfNotice());
  EXPECT_EQ(Notices(), 0u);
  buy();
  Frames(1);
  EXPECT_EQ(Notices(), 1u) << "told again";
}

// What became of the save at start is on screen after the first frame.
TEST_F(SaveNoticeTest, AGameOnASaveInUseSaysNothingIsSaved) {
  TearDown();
  Log log;
  log.SetEcho(false);
  auto other = KeyValueStore::Open(storeFile(), log);  // as another copy of the game would
  other->SetInt("coin", 40);
  Start().LoadSceneNow("a");
  EXPECT_EQ(engine().store().start(), KeyValueStore::Start::kInUse);
  EXPECT_FALSE(engine().store().saving());
  EXPECT_EQ(engine().store().GetInt("coin"), 40) << "it starts from what the save holds";
  engine().store().SetInt("coin", 41);
  Frames(1);
  EXPECT_EQ(NoticeText(),
            "The game is already open with this save: progress made here will not be saved.");
  other.reset();
  EXPECT_EQ(KeyValueStore::Open(storeFile(), log)->GetInt("coin"), 40);
}

// A page's own reasons that nothing is saved are told once a run, in their own words.
TEST_F(SaveNoticeTest, APagesReasonIsToldOnceInItsOwnText) {
  engine().saveNotice().Report(SaveNotice::Kind::kOtherTab);
  Frames(1);
  EXPECT_EQ(NoticeText(),
            "The game is open in another tab, so progress here is not saved. Close the other tab "
            "to save here.");
  Frames(FramesOfNotice());
  EXPECT_EQ(Notices(), 0u);
  engine().saveNotice().Report(SaveNotice::Kind::kOtherTab);
  Frames(1);
  EXPECT_EQ(Notices(), 0u) << "told once a run";
}

}  // namespace
}  // namespace gm::test
