#include "engine/platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace gm::test {
namespace {

// PATH holds only a folder of the test's own: with or without a stand-in browser opener that
// writes down the address it was given.
class Browser : public ::testing::Test {
 protected:
  TempDir dir;
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  Log log;

  void SetUp() override {
    log.SetEcho(false);
    setenv("PATH", dir.path().c_str(), 1);
  }
  void TearDown() override { setenv("PATH", savedPath.c_str(), 1); }

  std::filesystem::path record() const { return dir.path() / "opened.txt"; }
  void InstallOpener() {
    const auto opener = dir.path() / "xdg-open";
    // The shell is named by its full path because PATH leads nowhere useful here. Printing with
    // '%s' and no newline keeps the record equal to the argument, byte for byte.
    WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + record().string() + "'\n");
    chmod(opener.c_str(), 0755);
  }
  // Polls every 5 ms, since the opener may still be running after OpenInBrowser returns. If no
  // record appears within 10 seconds the stream fails to open and the result is empty, so a
  // caller's comparison fails instead of hanging.
  std::string Opened() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record()) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the write may be under way
    std::ifstream f(record());
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

const std::vector<std::string> kHosts = {"example.test", "store.test:8443"};

TEST_F(Browser, HandsTheAddressOverWhole) {
  InstallOpener();
  // A shell would end the command at & or ;, expand $HOME, run id and strip the quotes.
  const std::string url = "https://example.test/dialog?a=1&b=two;echo$HOME$(id)'x'";
  EXPECT_TRUE(OpenInBrowser(url, kHosts, log));
  EXPECT_EQ(Opened(), url) << "no shell took the address apart";
  EXPECT_TRUE(log.TakeLines().empty());
}

TEST_F(Browser, WithoutAnOpenerLogsOneLineAndGoesOn) {
  EXPECT_FALSE(OpenInBrowser("https://example.test/page", kHosts, log));
  const auto lines = log.TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://example.test/page"), std::string::npos) << lines[0];
}

TEST_F(Browser, OnlyWebAddressesOnTheGamesOwnHostsAreOpened) {
  InstallOpener();
  // Some of these only resemble an allowed host: one has it as a prefix of a longer name, one puts
  // it before the @ as a user name, and store.test lacks the :8443 that its entry in kHosts
  // carries.
  for (const char* url :
       {"file:///etc/passwd", "--help", "javascript:alert(1)", "", "https://elsewhere.test/",
        "https://example.test.elsewhere.test/", "https://example.test@elsewhere.test/",
        "https://store.test/page", "https://example.test/a b", "https://example.test/\n",
        "https://example.test/\xc3\xa9", "https:///path", "http://:80/"}) {
    EXPECT_FALSE(OpenInBrowser(url, kHosts, log)) << url;
    EXPECT_EQ(log.TakeLines().size(), 1u) << url;
  }
  EXPECT_FALSE(std::filesystem::exists(record()));
}

}  // namespace
}  // namespace gm::test
