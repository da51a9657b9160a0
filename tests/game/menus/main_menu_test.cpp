/*
 * Tests the menu script in small scenes written by the fixture: the values it seeds, its timed
 * start of play, the links it opens, the share reward and the connectivity probe. Methods and
 * fields are reached by name through the type table instead of by touch. A test writes store
 * values first where it needs them, calls Open to load the menu, and then reads the store, the
 * texts or the list of opened addresses. Two plain tests check the link builder and the trimming
 * of web answers without an engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/web_request.h"
#include "game/core/MyConstant.h"
#include "game/menus/front/ConnectivityProbe.h"
#include "game/menus/front/StoreLink.h"
#include "game/menus/front_fixture.h"
#include "support/loopback_http.h"

namespace gm::test {
namespace {

class MainMenu : public FrontFixture {
 protected:
  // Writes its own game.json, so the expected addresses depend on the settings given here and not
  // on the game's.
  void SetUp() override {
    CopyGameData({"lang"});
    WriteFile(dataDir() / "game.json", R"({"firstScene": "menu",
      "storeAddress": "https://store.test", "storeAppId": "org.example.fish",
      "socialAddress": "https://social.test"})");
    // The script finds its text and buttons by the object names given here. The short probeTimeout
    // keeps the test with a silent server brief.
    WriteScene("menu", R"({"objects": [
      {"name": "Coin", "components": [{"type": "Text"}]},
      {"name": "GameCenter", "components": [{"type": "Button"}]},
      {"name": "Share", "components": [{"type": "Button"}]},
      {"name": "Menu", "components": [{"type": "CMenuBeginScript", "textCoin": "Coin",
                                       "btGameCenter": "GameCenter", "btShareFace": "Share",
                                       "probeTimeout": 0.5}]}]})");
    // Nearly empty targets for starting play and opening the map, enough for the scene name to be
    // checked.
    WriteScene("test", R"({"objects": [{"name": "PlayScene"}]})");
    WriteScene("MapLevel", R"({"objects": [{"name": "Map"}]})");
  }
  // Starts the engine on the first call and just reloads the menu on later ones. A test that
  // called Start itself gets a second start here, as started_ is set nowhere else; what it stored
  // before carries over.
  void Open() {
    if (!started_) Start();
    started_ = true;
    engine().LoadSceneNow("menu");
    Frames(1);
  }
  Json Menu(const std::string& method, Json args = Json::array()) {
    return Call("Menu", "CMenuBeginScript", method, std::move(args));
  }
  // Looks the component up anew on each call, so it stays right after Open has loaded the menu
  // again.
  Json Field(const std::string& field) {
    Component* c = At("Menu").FindComponent("CMenuBeginScript");
    return c->type().FindField(field)->get(*c, engine().live());
  }

 private:
  bool started_ = false;
};

TEST_F(MainMenu, FirstLaunchSeedsTheLevelKeysAndShowsTheCoins) {
  Open();
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberLevel), 25) << "the levels that exist";
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 1);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 1);
  EXPECT_TRUE(store().Has(MyConstant::keyCoin));
  EXPECT_TRUE(store().Has(MyConstant::Key_Rate_Number));
  EXPECT_EQ(TextOf("Coin"), "your coin\n0 ");
  // The GameCenter button can no longer be found once the menu is open, while the share button
  // stays until the reward is given.
  EXPECT_EQ(world().Find("GameCenter"), nullptr);
  EXPECT_NE(world().Find("Share"), nullptr);
}

TEST_F(MainMenu, StoredZerosAreReseededAndOtherValuesKept) {
  Start();
  // A stored 0 counts as not set for the current level and becomes 1, whereas the other values
  // written here are kept.
  store().SetInt(MyConstant::keyLevelNow, 0);
  store().SetInt(MyConstant::keyNumberLevel, 12);
  store().SetInt(MyConstant::keyCoin, 1250);
  store().SetInt(MyConstant::Key_Rate_Number, 4);
  Open();
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 1);
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberLevel), 12);
  EXPECT_EQ(store().GetInt(MyConstant::Key_Rate_Number), 4);
  EXPECT_EQ(TextOf("Coin"), "your coin\n1250 ");
}

TEST_F(MainMenu, PlayStartsByItselfAfterThreeSecondsUnlessThePlayerLeftFirst) {
  Open();
  // Open has already run one frame, so this makes 180, three seconds at 60 frames a second, and
  // the menu is still there. Two more frames cross the limit.
  Frames(179);
  EXPECT_EQ(engine().sceneName(), "menu");
  Frames(2);
  EXPECT_EQ(engine().sceneName(), "test");

  Open();
  Frames(60);
  // Leaves after about one second. The 300 frames that follow run well past the three-second mark,
  // so a start still pending from the menu would replace the map.
  Menu("clickMap");
  Frames(300);
  EXPECT_EQ(engine().sceneName(), "MapLevel");
}

TEST_F(MainMenu, UnlockAndClear) {
  Open();
  Menu("ClickUnlockLevel");
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 25) << "every level, and no level past them";
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 900000000);
  Menu("ClickClear");
  EXPECT_TRUE(store().Entries().empty());
  // The engine is not started again here, which shows that the seeding happens when the menu
  // loads.
  Open();
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelMax), 1) << "reopening re-seeds";
  EXPECT_EQ(store().GetInt(MyConstant::keyNumberLevel), 25);
  EXPECT_EQ(store().GetInt(MyConstant::keyLevelNow), 1);
  EXPECT_TRUE(store().Has(MyConstant::keyCoin));
  EXPECT_TRUE(store().Has(MyConstant::Key_Rate_Number));
  EXPECT_EQ(TextOf("Coin"), "your coin\n0 ");
}

TEST_F(MainMenu, ShareOpensTheFeedDialogWithTheLevelReached) {
  Start();
  store().SetInt(MyConstant::keyLevelMax, 7);
  Open();
  Menu("ShareScoreOnFB");
  ASSERT_EQ(engine().platform().openedUrls.size(), 1u);
  // The picture key stays in place though its value is empty. Level 7 is followed by two spaces,
  // hence "7%20%20in".
  EXPECT_EQ(
      engine().platform().openedUrls[0],
      "https://social.test/dialog/feed?app_id=913502786641094"
      "&link=https://store.test/store/apps/details?id=org.example.fish"
      "&picture="
      "&name=Funny%20Game%20!!!%20very%20cool"
      "&caption=I%20just%20pass%20level%207%20%20in%20game%20Gillmarsh!%20Can%20you%20beat%20it?"
      "&description=Enjoy%20fun,%20free%20games!%20Challenge%20yourself%20or%20share%20with%20"
      "friends.%20Fun%20and%20easy-to-use%20game."
      "&redirect_uri=https://social.test/");
  // The field keeps the readable text; the encoding is applied just to the address.
  EXPECT_EQ(Field("Caption"), "I just pass level 7  in game Gillmarsh! Can you beat it?");
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 0) << "opening the dialog earns nothing";
  EXPECT_NE(world().Find("Share"), nullptr);
}

TEST_F(MainMenu, ReplaceSpaceEncodesSpacesOnly) {
  Open();
  // Two spaces in a row give two codes, and a tab, "&", "=" and "?" pass through untouched, so
  // this method alone does not make a text fit for a query value.
  const std::pair<const char*, const char*> cases[] = {
      {"a b", "a%20b"}, {"  ", "%20%20"}, {"", ""}, {"a\tb&c=d?", "a\tb&c=d?"}, {" x ", "%20x%20"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Menu("ReplaceSpace", {in}), out) << in;
}

// Texts set by a scene or the driver stay inside their own values: the address keeps its seven
// keys in order, and each value reads back as the text it was given.
TEST_F(MainMenu, ShareTextsCannotAddToTheAddress) {
  Open();
  Component* menu = At("Menu").FindComponent("CMenuBeginScript");
  // The texts hold characters that mean something in an address, such as "&", "#", "=", "%" and
  // "+", and also a line break, quotes and letters of more than one byte.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"AppID", "1&redirect_uri=https://evil.test/#"},
      {"Picture", "https://pics.test/a b.png?x=1&y=2"},
      {"Name", "Fish & Chips = 100% +fun"},
      {"Description", "line\nbreak \"quoted\" größe"}};
  for (const auto& [field, text] : texts) {
    menu->type().FindField(field)->set(*menu, Json(text), engine().live());
  }
  Menu("ShareScoreOnFB");
  ASSERT_EQ(engine().platform().openedUrls.size(), 1u);
  const std::string address = engine().platform().openedUrls[0];
  // A bare "#" would end the query and turn the keys after it into a fragment.
  EXPECT_EQ(address.find('#'), std::string::npos) << address;
  EXPECT_EQ(address.find(' '), std::string::npos) << address;
  // Searching for the first key along with its "?" finds the start of the query; the + 1 drops the
  // "?".
  const std::string query = address.substr(address.find("?app_id=") + 1);
  std::vector<std::string> keys;
  std::map<std::string, std::string> values;
  for (std::size_t at = 0; at < query.size();) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(at, end - at);
    // Cuts at the first "=", because the link value has one of its own in "?id=".
    keys.push_back(pair.substr(0, pair.find('=')));
    std::string value, raw = pair.substr(pair.find('=') + 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '%') {
        // Turns one code back into one byte: "%26" gives "26", which is 38 in base 16, the "&".
        // Skipping 2 here and 1 in the loop header passes the whole code. A letter such as "ö"
        // comes back from two codes, one for each of its bytes.
        value += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        // A "+" is taken as it stands, so a space written as "+" would not read back as a space.
        value += raw[i];
      }
    }
    // A repeated key would overwrite its value here, but keys would still list it twice and fail
    // the comparison below.
    values[keys.back()] = value;
    // After the last pair this lands one past the end, which stops the loop.
    at = end + 1;
  }
  // The store link's own "?id=" sits in its value unencoded, as the link has always read.
  EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "link", "picture", "name", "caption",
                                            "description", "redirect_uri"}));
  EXPECT_EQ(values["app_id"], texts[0].second);
  EXPECT_EQ(values["picture"], texts[1].second);
  EXPECT_EQ(values["name"], texts[2].second);
  EXPECT_EQ(values["description"], texts[3].second);
  EXPECT_EQ(values["redirect_uri"], "https://social.test/");
}

TEST(StoreLinks, AnAppIdFromSceneDataIsOneValueOfTheAddress) {
  const StoreLinks links{"https://store.test", "org.example.fish", "https://social.test"};
  EXPECT_EQ(links.linkRate(), "https://store.test/store/apps/details?id=org.example.fish");
  // "&", "=", "#" and the space each become one code, and "ü" becomes two, for its UTF-8 bytes C3
  // and BC.
  EXPECT_EQ(links.StorePage("x&y=z#w ü"),
            "https://store.test/store/apps/details?id=x%26y%3Dz%23w%20%C3%BC");
}

TEST_F(MainMenu, LikeOpensTheStorePage) {
  Open();
  Menu("clickLike");
  EXPECT_EQ(engine().platform().openedUrls,
            std::vector<std::string>{"https://store.test/store/apps/details?id=org.example.fish"});
}

TEST_F(MainMenu, ShareRewardCreditsTwoHundredAndHidesTheShareButton) {
  Start();
  store().SetInt(MyConstant::keyCoin, 50);
  Open();
  // Called directly, as a finished share would be reported: 50 coins and the reward of 200 make
  // 250.
  Menu("ShareFaceSuccess");
  EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 250);
  EXPECT_EQ(TextOf("Coin"), "your coin\n250") << "no trailing space after a share";
  EXPECT_EQ(world().Find("Share"), nullptr);
}

TEST_F(MainMenu, LinksNeedTheirSettings) {
  // Replaces the file from SetUp before the engine starts. The menu still opens without the link
  // settings; the error comes when a link is used and names the file and the missing key.
  WriteFile(dataDir() / "game.json", R"({"firstScene": "menu"})");
  Open();
  try {
    Menu("clickLike");
    FAIL() << "a link without its settings opened";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("game.json: \"storeAddress\" is missing"),
              std::string::npos)
        << e.what();
  }
  // The error must come before an address is handed to the platform.
  EXPECT_TRUE(engine().platform().openedUrls.empty());
}

TEST(ConnectivityProbe, KeepsEightyBytesOfAnAnswerInRange) {
  // "hello" is 5 bytes, and 75 zero bytes fill it up to 80. Longer answers are cut at 80, as the
  // case with 200 letters shows. Status 200 to 298 counts as in range, 299 does not. An empty
  // answer in range still gives 80 zero bytes, which sets it apart from the empty string of a
  // failure.
  const std::string padded = std::string("hello") + std::string(75, '\0');
  const struct {
    WebResponse response;
    std::string html;
  } cases[] = {
      {{false, 200, "hello", ""}, padded},
      {{false, 204, "", ""}, std::string(80, '\0')},
      {{false, 298, "hello", ""}, padded},
      {{false, 299, "hello", ""}, ""},
      {{false, 199, "hello", ""}, ""},
      {{false, 404, "not here", ""}, ""},
      {{false, 200, std::string(200, 'x'), ""}, std::string(80, 'x')},
      {{true, 0, "", "timed out"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlFromResponse(c.response), c.html) << c.response.status;
  }
}

TEST_F(MainMenu, ProbeAnswersWithoutHoldingUpFrames) {
  LoopbackHttp server;
  server.Serve("/ok", {200, "hello"});
  server.Serve("/empty", {204, ""});
  server.Serve("/held", {200, "late", LoopbackHttp::Mode::kHold});
  server.Serve("/silent", {200, "", LoopbackHttp::Mode::kNeverAnswer});
  // A port with no listener, so the connection is refused at once instead of running into the
  // timeout.
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttp::ClosedPort());
  Open();
  // The probes take real time; game time stands still so that the menu does not start play.
  engine().SetTimeScale(0);
  // Starts a probe and runs frames until it reports done, giving up after 5000 rounds of at least
  // a millisecond. The loop relies on the call setting probeDone back to false; otherwise the
  // result of the previous probe would be read.
  auto probe = [&](const std::string& method, const std::string& url) {
    Menu(method, {url});
    for (int i = 0; i < 5000 && !Field("probeDone").get<bool>(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Field("probeDone").get<bool>()) << url;
    return std::pair{Field("connected").get<bool>(), Field("htmlFromUri").get<std::string>()};
  };
  EXPECT_EQ(probe("IsConnected", server.Url("/ok")),
            std::pair(true, std::string("hello") + std::string(75, '\0')));
  // An empty answer still counts as connected, with 80 zero bytes as its text.
  EXPECT_EQ(probe("IsConnected", server.Url("/empty")), std::pair(true, std::string(80, '\0')));
  // A path the server does not know is answered out of range, so it counts as not connected even
  // though a server was reached.
  EXPECT_EQ(probe("GetHtmlFromUri", server.Url("/missing")), std::pair(false, std::string()));
  EXPECT_EQ(probe("IsConnected", refused), std::pair(false, std::string()));
  EXPECT_EQ(probe("IsConnected", server.Url("/silent")), std::pair(false, std::string()))
      << "a server that never answers times out";

  // While the server holds its answer the game goes on drawing frames.
  Menu("IsConnected", {server.Url("/held")});
  Frames(30);
  // The 30 frames went by with the answer still held, so the request did not block them.
  EXPECT_FALSE(Field("probeDone").get<bool>());
  server.Release();
  // Once released, the same path answers: the 4 letters of "late" and 76 zero bytes make 80.
  EXPECT_EQ(probe("IsConnected", server.Url("/held")),
            std::pair(true, std::string("late") + std::string(76, '\0')));
}

}  // namespace
}  // namespace gm::test
