/*
 * Gives a test its own scratch folder and a way to write files there.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace gm::test {

// A fresh folder, removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so the final name is known only after the
    // call.
    std::string tmpl = (std::filesystem::temp_directory_path() / "gm-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  // Missing parent folders are created first, because opening a stream does not make them.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace gm::test
