/*
 * Checks the limits set on data before it becomes values: which paths ReadDataFile accepts, how
 * many bytes it takes and how long a list Codec reads. A refusal arrives as a DataError, and the
 * tests compare parts of its text, so they pin the wording too. The files are made in a temporary
 * folder.
 */
#include "engine/data/data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/data/codec.h"
#include "engine/data/data_error.h"
#include "engine/data/json_file.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Gives the message of the DataError, or an empty text when the read succeeds, so a file accepted
// by mistake fails the HasSubstr checks.
std::string ErrorOf(const fs::path& file, std::size_t maxBytes = kMaxDataFileBytes) {
  try {
    ReadDataFile(file, maxBytes);
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

// A FIFO would hold the start for ever and /dev/zero fill the memory: each is refused at once,
// through a symbolic link too, with the file's name.
TEST(DataFile, OnlyRegularFilesOfABoundedSizeAreRead) {
  TempDir dir;
  const fs::path fifo = dir.path() / "Fish.json";
  // Nothing opens the writing end, so an ordinary blocking open for reading would wait here
  // instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path zero = dir.path() / "zero.json";
  fs::create_symlink("/dev/zero", zero);
  const fs::path folder = dir.path() / "folder.json";
  fs::create_directory(folder);
  const fs::path big = dir.path() / "big.json";
  WriteFile(big, std::string(11, ' '));
  const fs::path linked = dir.path() / "linked.json";
  WriteFile(dir.path() / "real.json", "{}");
  fs::create_symlink(dir.path() / "real.json", linked);

  EXPECT_THAT(ErrorOf(fifo), HasSubstr(fifo.string() + ": is a FIFO, not a data file"));
  EXPECT_THAT(ErrorOf(zero), HasSubstr(zero.string() + ": is a device, not a data file"));
  EXPECT_THAT(ErrorOf(folder), HasSubstr(folder.string() + ": is a folder"));
  EXPECT_THAT(ErrorOf(big, 10),
              HasSubstr(big.string() + ": 11 bytes, more than the 10 a data file may hold"));
  EXPECT_THAT(ErrorOf(dir.path() / "missing.json"), HasSubstr("missing.json: cannot be opened"));
  EXPECT_EQ(ReadDataFile(linked), "{}");
  // The limit is inclusive: the 11 bytes refused under a limit of 10 are accepted under 11.
  EXPECT_EQ(ReadDataFile(big, 11), std::string(11, ' '));
  EXPECT_THAT([&] { ReadJsonFile(fifo); }, ::testing::Throws<DataError>());
}

TEST(DataFile, AListLongerThanDataEverHoldsIsRefused) {
  Json list = Json::array();
  // The <= adds one value too many: 1025 against the limit of 1024.
  for (std::size_t i = 0; i <= kMaxListLength; ++i) list.push_back(1);
  // A context with nothing behind it; asking it for resources throws a DataError whose text would
  // not match the one expected below.
  struct NoContext : ValueContext {
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
    std::string PathOf(const GameObject&) override { return ""; }
    Resources& resources() override { throw DataError("no resources"); }
  } ctx;
  try {
    Codec<std::vector<int>>::Read(list, ctx);
    ADD_FAILURE() << "read";
  } catch (const DataError& e) {
    EXPECT_THAT(e.what(), HasSubstr("a list of at most 1024 values, got 1025"));
  }
  list.erase(list.begin());
  EXPECT_EQ(Codec<std::vector<int>>::Read(list, ctx).size(), kMaxListLength);
}

}  // namespace
}  // namespace gm::test
