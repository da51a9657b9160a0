/*
 * Runs the game as a process of its own and checks what comes back. Most tests write a whole
 * script of JSON requests, one a line, to its standard input and match the replies to the requests
 * by position, so adding a request shifts every index after it. As the script is written before
 * the run starts, no request can depend on an earlier reply. The last three tests start the game
 * without the driver and look at its exit status and its two output streams instead.
 */
#include <gtest/gtest.h>

#include "support/run_binary.h"

namespace gm::test {
namespace {

using nlohmann::json;

// GoogleTest builds the fixture anew for each test, so every test begins with a save folder of its
// own, which the runs inside one test share.
class DriverProcess : public ::testing::Test {
 protected:
  TempDir save;
  // The seed is fixed so that runs repeat. The extra arguments go after the standard ones.
  BinaryRun Drive(const std::vector<json>& requests, std::vector<std::string> extra = {}) {
    std::string input;
    // dump() without an indent writes the request on a single line and escapes line breaks inside
    // strings, so the newline added here is what ends the request.
    for (const json& r : requests) input += r.dump() + "\n";
    std::vector<std::string> args = {"--headless",         "--driver", "--save-dir",
                                     save.path().string(), "--seed",   "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, input);
  }
};

// The input is written by hand rather than through Drive, since one of its lines is not JSON at
// all.
TEST_F(DriverProcess, OneReplyPerLineInOrderAndMalformedLinesDoNotStopIt) {
  const BinaryRun run =
      RunGame({"--headless", "--driver", "--save-dir", save.path().string(), "--scene", "boot"},
              "{\"op\": \"state\"}\nnot json\n{\"op\": \"nope\"}\n"
              "{\"op\": \"frames\", \"n\": 3}\n{\"op\": \"quit\"}\n"
              "{\"op\": \"state\"}\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto replies = run.Replies();
  // Six lines go in and five replies come out: the request after quit gets none.
  ASSERT_EQ(replies.size(), 5u) << run.out;
  EXPECT_EQ(replies[0]["ok"], true);
  EXPECT_EQ(replies[0]["scene"], "boot");
  EXPECT_EQ(replies[0]["frame"], 0) << "time moves only when asked";
  EXPECT_EQ(replies[1]["ok"], false);
  EXPECT_NE(replies[1]["error"].get<std::string>().find("malformed"), std::string::npos);
  EXPECT_EQ(replies[2]["ok"], false);
  EXPECT_EQ(replies[3]["frame"], 3);
  // Three frames at 60 a second are 0.05 seconds of game time.
  EXPECT_NEAR(replies[3]["time"].get<double>(), 3.0 / 60, 1e-6);
  EXPECT_EQ(replies[4]["ok"], true);
}

// The five "has" requests come before any "set_int", which would create the keys itself; they show
// that the start alone has filled a fresh save. The levels are then set by hand, so the prices and
// values that follow come from known input.
TEST_F(DriverProcess, FreshSaveGetsFirstLaunchKeysAndPricesFollowStoredLevels) {
  auto call = [](const char* method) {
    return json{{"op", "call"}, {"component", "CGameManager"}, {"method", method}};
  };
  auto has = [](const char* key) { return json{{"op", "store"}, {"action", "has"}, {"key", key}}; };
  auto setInt = [](const char* key, int v) {
    return json{{"op", "store"}, {"action", "set_int"}, {"key", key}, {"value", v}};
  };
  const BinaryRun run =
      Drive({has("coin"),
             has("keyIndexHockSize"),
             has("keyIndexLength"),
             has("keyIndexOfflineEarn"),
             has("keysound"),
             setInt("keyIndexHockSize", 5),
             setInt("keyIndexLength", 3),
             setInt("keyIndexOfflineEarn", 15),
             call("GetPriceHockSize"),
             call("GetPriceLength"),
             call("GetPriceOfflineEarn"),
             call("GetHockSize"),
             call("GetLengthHock"),
             call("GetOfflineEarn"),
             setInt("coin", 200),
             call("OpenNextHockSize"),
             {{"op", "store"}, {"action", "get_int"}, {"key", "coin"}},
             {{"op", "store"}, {"action", "get_int"}, {"key", "keyIndexHockSize"}},
             {{"op", "quit"}}});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto r = run.Replies();
  ASSERT_EQ(r.size(), 19u) << run.out;
  // Replies 5 to 7 and 14 answer the "set_int" requests and are not checked on their own; the
  // values read after them depend on them.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r[i]["value"], true) << i;
  EXPECT_EQ(r[8]["result"], 187);
  EXPECT_EQ(r[9]["result"], 135);
  EXPECT_EQ(r[10]["result"], 1885);
  EXPECT_EQ(r[11]["result"], 8);
  EXPECT_EQ(r[12]["result"], -50);
  EXPECT_EQ(r[13]["result"], 500);
  EXPECT_EQ(r[15]["result"], true);
  // The purchase takes the price seen in reply 8 from the 200 coins, 200 - 187 = 13, and moves the
  // hook size's stored level from 5 to 6.
  EXPECT_EQ(r[16]["value"], 13);
  EXPECT_EQ(r[17]["value"], 6);
}

// The start has already opened a scene when the load request comes, so services that live through
// scene loads can meet their own copies from "boot". The two frames run before the count, so a
// copy that removes itself is gone by then.
TEST_F(DriverProcess, LoadingTheBootSceneTwiceLeavesOneOfEachService) {
  const BinaryRun run = Drive({{{"op", "load"}, {"scene", "boot"}},
                               {{"op", "frames"}, {"n", 2}},
                               {{"op", "find"}, {"name", "GameManager"}},
                               {{"op", "find"}, {"name", "SoundEffects"}},
                               {{"op", "quit"}}});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto r = run.Replies();
  EXPECT_EQ(r[0]["scene"], "boot");
  EXPECT_EQ(r[2]["count"], 1);
  EXPECT_EQ(r[3]["count"], 1);
}

// Asking for the sounds also empties the list: the second answer holds nothing of the first four
// plays, and the third holds just the plays made since the second. The switch is flipped twice to
// show that it goes back on as well as off.
TEST_F(DriverProcess, ChangeSoundFlipsTheSwitchAndSilencesEffects) {
  auto effect =
      json{{"op", "call"}, {"component", "SoundEffectsHelper"}, {"method", "MakeCatchFishSound"}};
  auto change =
      json{{"op", "call"}, {"component", "SoundEffectsHelper"}, {"method", "ChangeSound"}};
  auto keysound = json{{"op", "store"}, {"action", "get_int"}, {"key", "keysound"}};
  auto sounds = json{{"op", "sounds"}};
  const BinaryRun run =
      Drive({effect,
             {{"op", "call"}, {"component", "SoundEffectsHelper"}, {"method", "MakeVitSound"}},
             sounds,
             change,
             keysound,
             effect,
             sounds,
             change,
             keysound,
             effect,
             sounds,
             {{"op", "quit"}}});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto r = run.Replies();
  // One call of MakeCatchFishSound is recorded as three plays, while MakeVitSound is recorded as
  // one.
  EXPECT_EQ(r[2]["played"], json({"MakeCatchFishSound", "MakeCatchFishSound", "MakeCatchFishSound",
                                  "MakeVitSound"}));
  EXPECT_EQ(r[4]["value"], 0);
  EXPECT_EQ(r[6]["played"], json::array());
  EXPECT_EQ(r[8]["value"], 1);
  // Three plays again, from the single effect asked for after the sound came back on.
  EXPECT_EQ(r[10]["played"].size(), 3u);
}

// Requests that must fail stand between ones that must work, so the test also shows that an error
// leaves the driver answering. Leaving out "object" finds the component by its type alone.
TEST_F(DriverProcess, GetSetAndErrorsNameWhatIsWrong) {
  const BinaryRun run = Drive(
      {{{"op", "get"}, {"component", "CGameManager"}, {"field", "gameState"}},
       {{"op", "set"}, {"component", "CGameManager"}, {"field", "gameState"}, {"value", "Pause"}},
       {{"op", "get"},
        {"object", "GameManager"},
        {"component", "CGameManager"},
        {"field", "gameState"}},
       {{"op", "set"}, {"component", "CGameManager"}, {"field", "gameState"}, {"value", 3}},
       {{"op", "get"}, {"component", "CGameManager"}, {"field", "gameState"}},
       {{"op", "get"}, {"component", "CGameManager"}, {"field", "maxScore"}},
       {{"op", "set"}, {"component", "CGameManager"}, {"field", "maxScore"}, {"value", 3}},
       {{"op", "get"}, {"object", "Nobody"}, {"component", "CGameManager"}, {"field", "maxX"}},
       {{"op", "set"}, {"component", "CGameManager"}, {"field", "maxX"}, {"value", "wide"}},
       {{"op", "get"},
        {"object", "SoundEffects"},
        {"component", "SoundEffectsHelper"},
        {"field", "bgSound"}},
       {{"op", "get"}, {"object", "GameManager"}, {"component", "GameObject"}, {"field", "active"}},
       {{"op", "clock"}, {"set", "2026-03-04T05:06:07"}},
       {{"op", "clock"}, {"advance", 60}},
       {{"op", "quit"}}});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto r = run.Replies();
  EXPECT_EQ(r[0]["value"], "Play");
  EXPECT_EQ(r[2]["value"], "Pause");
  // An enum field can be set by name or by number but reads back as a name: the 3 written just
  // before comes back as "Lose".
  EXPECT_EQ(r[4]["value"], "Lose");
  EXPECT_EQ(r[5]["value"], 0);
  // maxScore can be read, as reply 5 shows, but not written from here.
  EXPECT_EQ(r[6]["ok"], false);
  EXPECT_EQ(r[7]["ok"], false);
  EXPECT_NE(r[7]["error"].get<std::string>().find("Nobody"), std::string::npos);
  EXPECT_EQ(r[8]["ok"], false);
  // A field that points to a component reads back as the name of the object holding it.
  EXPECT_EQ(r[9]["value"], "SoundEffects");
  EXPECT_EQ(r[10]["value"], true);
  EXPECT_EQ(r[11]["now"], "2026-03-04T05:06:07");
  // Exactly 60 seconds after the time set before: the clock did not run on between the two
  // requests.
  EXPECT_EQ(r[12]["now"], "2026-03-04T05:07:07");
}

// Opening the same address twice must give two entries, so the list is a record of openings and
// not a set. The third "urls" request follows straight after the second and must come back empty.
TEST_F(DriverProcess, UrlsTellsTheAddressesOpenedSinceItWasLastAsked) {
  auto menu = [](const char* method) {
    return json{{"op", "call"}, {"component", "CMenuBeginScript"}, {"method", method}};
  };
  const BinaryRun run = Drive({json{{"op", "urls"}},
                               menu("clickLike"),
                               menu("clickLike"),
                               json{{"op", "urls"}},
                               json{{"op", "urls"}},
                               json{{"op", "log"}},
                               {{"op", "quit"}}},
                              {"--scene", "CBeginScene"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto r = run.Replies();
  ASSERT_EQ(r.size(), 7u) << run.out;
  const std::string store = "https://play.google.com/store/apps/details?id=com.gillmarsh.fishing";
  EXPECT_EQ(r[0]["urls"], json::array());
  EXPECT_EQ(r[3]["urls"], json::array({store, store}));
  EXPECT_EQ(r[4]["urls"], json::array());
  // Headless there is no browser: each link leaves one line and the game goes on.
  int notOpened = 0;
  for (const auto& line : r[5]["lines"]) {
    notOpened += line.get<std::string>().find("not opened: " + store) != std::string::npos;
  }
  EXPECT_EQ(notOpened, 2) << r[5].dump();
}

// The scene gives text where a number belongs. The message has to lead to the spot: the file, the
// object's index and name, the component, the field and what was expected there.
TEST_F(DriverProcess, BadDataStopsTheStartWithOneMessageAndAFailingStatus) {
  TempDir data;
  WriteFile(data.path() / "game.json", R"({"firstScene": "broken"})");
  WriteFile(
      data.path() / "scenes" / "broken.json",
      R"({"objects": [{"name": "GM", "components": [{"type": "CGameManager", "maxX": "far"}]}]})");
  const BinaryRun run =
      RunGame({"--headless", "--data", data.path().string(), "--save-dir", save.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("broken.json: objects[0] \"GM\" > CGameManager.maxX: expected a number"),
            std::string::npos)
      << run.err;
  // Nothing may reach standard output, since the start stops before there is a run to report on.
  EXPECT_EQ(run.out, "");
}

// Each stops the start with one line naming the file (or the option) at fault.
TEST_F(DriverProcess, ABadStartNamesWhatIsAtFault) {
  TempDir data;
  // A valid scene for "menu" to name, so that each case has one fault and no other.
  WriteFile(data.path() / "scenes" / "menu.json", R"({"objects": []})");
  // Status 1 is for faults in the data files and 2 for faults in the command line. The key given
  // twice has the same good value both times, so it is the repetition itself that must be refused.
  const struct {
    const char* what;
    std::string gameJson;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"first scene outside the scenes",
       R"({"firstScene": ".."})",
       {},
       1,
       "game.json: \"firstScene\" must be a scene's name, got \"..\""},
      {"key twice",
       R"({"firstScene": "menu", "firstScene": "menu"})",
       {},
       1,
       "game.json: key \"firstScene\" is given twice in one object"},
      {"empty save folder",
       R"({"firstScene": "menu"})",
       {"--save-dir", ""},
       2,
       "--save-dir needs a name, got \"\""},
      {"empty data folder",
       R"({"firstScene": "menu"})",
       {"--data", ""},
       2,
       "--data needs a name, got \"\""},
  };
  for (const auto& c : cases) {
    WriteFile(data.path() / "game.json", c.gameJson);
    // With "--quit-after 0" a case that starts after all ends at once instead of playing on. The
    // case's own arguments come last, so the empty folder name follows a good one for the same
    // option and must still be refused.
    std::vector<std::string> args = {
        "--headless",   "--data", data.path().string(), "--save-dir", save.path().string(),
        "--quit-after", "0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const BinaryRun run = RunGame(args);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
  }
}

// Without the driver the run reports on standard output by itself. On a fresh save the sound
// switch must be on, and the music must have started within the one second played.
TEST_F(DriverProcess, HeadlessRunTellsWhatItDid) {
  const BinaryRun run = RunGame(
      {"--headless", "--save-dir", save.path().string(), "--scene", "boot", "--quit-after", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("scene: boot"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("keysound = 1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("music_play music"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace gm::test
