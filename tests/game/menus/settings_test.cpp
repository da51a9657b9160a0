#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_recording.h"
#include "engine/driver/driver.h"
#include "engine/ui/image.h"
#include "game/core/MyConstant.h"
#include "game/core/SceneNames.h"
#include "game/menus/front_fixture.h"
#include "game/rig/DayCauScript.h"

namespace gm::test {
namespace {

using nlohmann::json;

// The game's own scenes, played with the keys a desktop player has (through the driver, as
// the window hands them on) and by taps.
class Settings : public FrontFixture {
 protected:
  void SetUp() override { useGameData = true; }

  void Open(const std::string& scene) {
    if (!driver_) {
      Start();
      driver_ = std::make_unique<Driver>(engine());
    }
    engine().LoadSceneNow(scene);
    Frames(1);
  }
  void Key(const char* name) {
    const json reply = driver_->Handle({{"op", "key"}, {"key", name}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    Frames(1);
  }
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  int LitBars(const std::string& row) {
    int lit = 0;
    for (int i = 1; i <= 10; ++i) {
      const Color c = At(row + "/Bar" + std::to_string(i)).GetComponent<Image>()->color;
      lit += c.b < 0.3f ? 1 : 0;  // the gold; the unlit bars are navy
    }
    return lit;
  }

  std::unique_ptr<Driver> driver_;
};

TEST_F(Settings, BackOnTheFirstScreensAsksBeforeQuitting) {
  for (const char* scene : {"AskAge", "CBeginScene"}) {
    SCOPED_TRACE(scene);
    Open(scene);
    Key("Escape");
    ASSERT_TRUE(Shown("Canvas/popupQuit"));
    Frames(300);
    EXPECT_EQ(engine().sceneName(), scene) << "the question holds the menu's start of play";
    Key("Escape");  // back again: the answer that keeps playing
    EXPECT_FALSE(Shown("Canvas/popupQuit"));
    Key("Escape");
    Key("Return");  // Enter takes the safe answer too
    EXPECT_FALSE(Shown("Canvas/popupQuit"));
    EXPECT_FALSE(engine().platform().quitRequested);
    Key("Escape");
    ASSERT_TRUE(Tap("Canvas/popupQuit/Panel/btYes"));
    EXPECT_TRUE(engine().platform().quitRequested);
    engine().platform().quitRequested = false;
  }
  // Staying gives the menu its whole wait again before play starts.
  Open("CBeginScene");
  Frames(150);
  Key("Escape");
  Key("Escape");
  Frames(150);
  EXPECT_EQ(engine().sceneName(), "CBeginScene");
  Frames(40);
  EXPECT_EQ(engine().sceneName(), "test");
}

TEST_F(Settings, VolumesAreSavedHeardAndShownOnTheMenuAndInThePausePanel) {
  Open("CBeginScene");
  const std::string rows = "Canvas/popupSettings/Panel/";
  ASSERT_TRUE(Tap("Canvas/BtSettings"));
  ASSERT_TRUE(Shown("Canvas/popupSettings"));
  EXPECT_EQ(LitBars(rows + "Music"), 10) << "full until the player turns it down";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(rows + "Music/btQuieter"));
  ASSERT_TRUE(Tap(rows + "Effects/btLouder"));  // already full
  EXPECT_EQ(store().GetInt(MyConstant::keyMusicVolume), 7);
  EXPECT_EQ(store().GetInt(MyConstant::keyEffectsVolume), 10);
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
  EXPECT_EQ(LitBars(rows + "Music"), 7);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(Tap(rows + "Effects/btQuieter"));
  EXPECT_EQ(store().GetInt(MyConstant::keyEffectsVolume), 0) << "silent is the floor";
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
  EXPECT_EQ(LitBars(rows + "Effects"), 0);
  Frames(300);
  EXPECT_EQ(engine().sceneName(), "CBeginScene") << "settings hold the menu's start of play";
  Key("Escape");
  EXPECT_FALSE(Shown("Canvas/popupSettings"));
  Frames(200);
  ASSERT_EQ(engine().sceneName(), "test");

  // The same levels in the pause panel, and the device keeps them across the scene.
  Key("Return");  // the start panel's start
  Key("Escape");  // pause
  ASSERT_TRUE(Shown("Canvas/BgPause"));
  EXPECT_EQ(LitBars("Canvas/BgPause/Panel/Music"), 7);
  EXPECT_EQ(LitBars("Canvas/BgPause/Panel/Effects"), 0);
  ASSERT_TRUE(Tap("Canvas/BgPause/Panel/Music/btLouder"));
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);

  // The next run is heard at the saved levels from its first scene on.
  driver_.reset();
  Open("AskAge");
  EXPECT_FLOAT_EQ(audio().musicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
}

// Starting over forgets the game's progress and keeps the player's settings.
TEST_F(Settings, StartOverAsksThenBeginsAgainKeepingTheSettings) {
  for (const char* scene : {"CBeginScene", "test"}) {
    SCOPED_TRACE(scene);
    Open("CBeginScene");
    const std::pair<std::string_view, int> kept[] = {{MyConstant::Key_Language, 5},
                                                     {MyConstant::Key_LanguageChosen, 1},
                                                     {MyConstant::keySound, 0},
                                                     {MyConstant::keyMusicVolume, 3},
                                                     {MyConstant::keyEffectsVolume, 4}};
    for (const auto& [key, value] : kept) store().SetInt(key, value);
    store().SetInt(MyConstant::keyCoin, 9000);
    store().SetInt(MyConstant::keyLevelMax, 12);
    store().SetInt(MyConstant::keyFirstTimeAskAge, 1);
    Open(scene);
    const bool inPlay = std::string(scene) == "test";
    if (inPlay) {
      Frames(30);  // the start panel comes a moment after the scene
      Key("Return");
      Key("Escape");
      ASSERT_TRUE(Tap("Canvas/BgPause/Panel/btStartOver"));
    } else {
      ASSERT_TRUE(Tap("Canvas/BtSettings"));
      ASSERT_TRUE(Tap("Canvas/popupSettings/Panel/btStartOver"));
    }
    ASSERT_TRUE(Shown("Canvas/popupStartOver"));
    Key("Return");  // the safe answer: nothing lost
    EXPECT_FALSE(Shown("Canvas/popupStartOver"));
    EXPECT_EQ(store().GetInt(MyConstant::keyCoin), 9000);
    ASSERT_TRUE(Tap(inPlay ? "Canvas/BgPause/Panel/btStartOver"
                           : "Canvas/popupSettings/Panel/btStartOver"));
    ASSERT_TRUE(Tap("Canvas/popupStartOver/Panel/btYes"));
    EXPECT_EQ(engine().sceneName(), "AskAge") << "begun again, the age question first";
    EXPECT_EQ(engine().time().timeScale, 1.0f);
    EXPECT_TRUE(Shown("Canvas/Panel")) << "asked again";
    for (const auto& [key, value] : kept) EXPECT_EQ(store().GetInt(key), value) << key;
    EXPECT_FALSE(store().Has(MyConstant::keyCoin));
    EXPECT_FALSE(store().Has(MyConstant::keyLevelMax));
    EXPECT_EQ(store().Entries().size(), std::size(kept));
  }
}

// Keys and a controller play a cast alike: the main button starts the level, casts and
// collects, the arrows or the stick lead the rising hook, and back pauses and goes on again.
TEST_F(Settings, KeysAndAControllerPlayACast) {
  const struct {
    const char* device;
    json start, cast, steerRight, letGo, back;
  } devices[] = {
      {"keys",
       {{"op", "key"}, {"key", "Return"}},
       {{"op", "key"}, {"key", "space"}},
       {{"op", "key"}, {"key", "Right"}, {"down", true}},
       {{"op", "key"}, {"key", "Right"}, {"down", false}},
       {{"op", "key"}, {"key", "Escape"}}},
      {"controller",
       {{"op", "pad"}, {"button", "a"}},
       {{"op", "pad"}, {"button", "a"}},
       {{"op", "pad"}, {"axis", "leftx"}, {"value", 1}},
       {{"op", "pad"}, {"axis", "leftx"}, {"value", 0}},
       {{"op", "pad"}, {"button", "b"}}},
  };
  for (const auto& d : devices) {
    SCOPED_TRACE(d.device);
    auto send = [&](const json& request) {
      const json reply = driver_->Handle(request);
      ASSERT_EQ(reply["ok"], true) << reply.dump();
      Frames(1);
    };
    Open("test");
    Frames(30);  // the start panel comes a moment after the scene
    ASSERT_TRUE(Shown("Canvas/BgStartLevel/Panel"));
    send(d.start);
    Frames(10);
    ASSERT_TRUE(Shown("Canvas/BgWin"));
    send(d.cast);
    EXPECT_FALSE(Shown("Canvas/BgWin"));
    ASSERT_TRUE(Shown("Canvas/BgPlay")) << "the cast is under way";

    DayCauScript* line = FindLine(world());
    ASSERT_NE(line, nullptr);
    for (int i = 0; i < 1200 && line->typeAction != TypeAction::KeoCau; ++i) Frames(1);
    ASSERT_EQ(line->typeAction, TypeAction::KeoCau) << "the hook turned to come up";
    const float x = FindHookObject(world())->transform().position().x;
    send(d.steerRight);
    Frames(10);
    const float steered = FindHookObject(world())->transform().position().x;
    EXPECT_GT(steered, x + 0.5f) << "led to the right";
    send(d.letGo);
    EXPECT_FLOAT_EQ(engine().input().steer(), 0);

    send(d.back);
    ASSERT_TRUE(Shown("Canvas/BgPause"));
    EXPECT_EQ(engine().time().timeScale, 0.0f) << "paused";
    send(d.back);
    EXPECT_FALSE(Shown("Canvas/BgPause"));
    EXPECT_GT(engine().time().timeScale, 0.0f) << "playing again";

    // Home again, the catch is collected with the same button.
    for (int i = 0; i < 3000 && !Shown("Canvas/BgPreWin"); ++i) Frames(1);
    ASSERT_TRUE(Shown("Canvas/BgPreWin")) << "the catch is offered";
    send(d.cast);
    Frames(60);
    EXPECT_FALSE(Shown("Canvas/BgPreWin"));
    EXPECT_TRUE(Shown("Canvas/BgWin")) << "collected: ready for the next cast";
  }
}

}  // namespace
}  // namespace gm::test
