/*
 * Builds a small play scene as JSON text and runs the real engine on it, so that menu tests can
 * press buttons and read panels. SetUp puts the data files and two empty scenes in place; Open
 * then writes the scene "test", starts the engine, fills the store and loads the scene, in that
 * order. The accessors look their objects up in the running world at each call, so they need an
 * Open first. The object names in the scene text are also the paths that the menu component and
 * the tests use, so a rename has to be made in all three.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_recording.h"
#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/CGameManager.h"
#include "game/core/MyConstant.h"
#include "game/levels/GamePlayScript.h"
#include "game/menus/play/CMenuPlayScript.h"
#include "game/rig/DayCauScript.h"
#include "game/rig/LuoiCauScript.h"
#include "support/game_fixture.h"

namespace gm::test {

// The play scene cut down to the menu: its panels under "Canvas", the level play object, the
// line and a still hook (no body) at the top level, so that its world y is its position.
class PlayMenuScene : public GameFixture {
 protected:
  // One more gallery picture than the most kinds the gallery reveals.
  static constexpr int kGalleryImages = 24;

  // Read once, while Open writes the scene text; the next Open starts from the defaults again
  // unless it is given options too.
  struct Options {
    // False leaves out the top-level "Sound" object with its SoundEffectsHelper. The sound button
    // Canvas/BgWin/Sound is another object and stays.
    bool soundService = true;
    std::string menuComponents;  // more components of the menu's object, each after a comma
  };

  void SetUp() override {
    CopyGameData({"game.json", "audio/clips.json", "art/icon_sound_on.svg",
                  "art/icon_sound_off.svg", "art/icon_play.svg", "lang"});
    // A load by either of these names finds a valid scene with no objects in it.
    WriteScene("CBeginScene", R"({"objects": []})");
    WriteScene("SceneItem", R"({"objects": []})");
  }

  // A fresh save, `save` to fill it, then the scene "test" loaded and started.
  void Open(const std::function<void(KeyValueStore&)>& save = {}) { Open(save, Options()); }
  // `save` runs after the wipe and the level defaults, so it can override them (a keyLevelNow of 3
  // replaces the 1), and before the load, so that the scripts start with its values. Tests may
  // call this repeatedly in a loop: no saved key passes from one round to the next.
  void Open(const std::function<void(KeyValueStore&)>& save, const Options& options) {
    WriteScene("test", Scene(options));
    // A static member outlives the world, so without this the count of an earlier Open would carry
    // over.
    LuoiCauScript::numberFishNow = 0;
    Engine& e = Start();
    e.store().DeleteAll();
    e.store().SetInt(MyConstant::keyLevelNow, 1);
    e.store().SetInt(MyConstant::keyLevelMax, 1);
    if (save) save(e.store());
    e.LoadSceneNow("test");
    // The scripts start in this frame; Settle comes after it so that the sounds of starting are
    // dropped too.
    Frames(1);
    Settle();
  }

  // After a scene (re)load: the level clock must not end the level under the tests.
  void Settle() {
    // The raised goal lives in the component, so a reload brings back a fresh one and Settle has
    // to be called again. A test of the level's end sets its own scoreMax afterwards.
    if (GamePlayScript* p = play()) p->scoreMax = 1000000;
    // Taken and thrown away: the next TakeLabels holds just the sounds the test itself caused.
    audio().TakeLabels();
  }

  // `extra` lands inside the object, after the components, so it has to begin with a comma, as the
  // children list of UpgradeButton does.
  static std::string Button(const std::string& name, const std::string& extra = "") {
    // A raw string ends at the first parenthesis followed by a quote, so the first piece is
    // {"name": " with the name's opening quote, and the next piece begins with its closing quote.
    // Names are not escaped.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Button"}])" +
           extra + "}";
  }
  static std::string TextObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
  }
  static std::string ImageObject(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "Image"}]})";
  }
  // The child names are the ends of the menu's paths, such as Canvas/BgWin/Length/Price, so the
  // three upgrade buttons must keep the same shape.
  static std::string UpgradeButton(const std::string& name) {
    return Button(name, R"(, "children": [)" + TextObject("Value") + "," + TextObject("Price") +
                            "," + ImageObject("Full") + "," + ImageObject("Video", false) + "," +
                            ImageObject("Touch") + "]");
  }

  // Of the panels under Canvas only BgLevelEnd starts active, so another one found open was opened
  // by the code under test or by the test. Names such as Close, Collect and Offline occur more
  // than once, which is why references are full paths.
  static std::string Scene(const Options& o) {
    std::string hooks;
    // H0 to H6 match the seven imageHocks paths below. Each brings its own leading comma because
    // they follow the Close button in the list.
    for (int i = 0; i <= 6; ++i) hooks += R"(, {"name": "H)" + std::to_string(i) + R"("})";
    std::string fish, fishImages;
    for (int i = 1; i <= kGalleryImages; ++i) {
      const std::string name = "F" + std::to_string(i);
      fish += (i > 1 ? "," : "") + ImageObject(name);
      // Grows in step with `fish`: one holds the objects F1 to F24, the other their quoted paths
      // in the same order. The std::string is needed because two literals cannot be added.
      fishImages += std::string(i > 1 ? "," : "") + R"("Canvas/FishUI/)" + name + R"(")";
    }
    std::string services = R"({"name": "GM", "components": [{"type": "CGameManager"}]})";
    if (o.soundService) {
      services += R"(, {"name": "Sound", "components": [{"type": "SoundEffectsHelper",
        "buttonSound": "buttonSound", "coinCollectButton": "coinCollectButton",
        "coinDropButton": "coinDropButton", "thaCaXuongNuocSound": "thaCaXuongNuocSound"}]})";
    }
    return R"({"objects": [)" + services + R"(,
      {"name": "dayCau", "position": [0, 4, 0], "components": [{"type": "DayCauScript"}]},
      {"name": "luoiCau", "tag": "luoiCau", "position": [0, -5, 0], "components": [
        {"type": "LuoiCauScript", "target": "dayCau", "dayCauScript": "dayCau", "maxY": 10,
         "speedBegin": 1}]},
      {"name": "GamePlay", "components": [{"type": "GamePlayScript"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "BgPlay", "active": false, "children": [)" +
           TextObject("Fish") + R"(,
          {"name": "ImageLength", "active": false, "children": [)" +
           TextObject("Depth") + R"(]}]},
        {"name": "BgPause", "active": false},
        {"name": "BgPreWin", "active": false, "children": [)" +
           TextObject("Coin") + "," + Button("Collect") + "," + Button("X3") + "," + Button("X6") +
           "," + Button("ShareLose") + R"(]},
        {"name": "BgWin", "active": false, "children": [)" +
           TextObject("Level") + "," + TextObject("Coins") + "," + UpgradeButton("HockSize") + "," +
           UpgradeButton("Length") + "," + UpgradeButton("Offline") + "," + Button("GameCenter") +
           "," + Button("OpenFish") + R"(,
          {"name": "Sound", "components": [{"type": "Image", "sprite": "icon_play"},
                                           {"type": "Button"}]}]},
        {"name": "BgRate", "active": false},
        {"name": "BgLevelEnd", "children": [)" +
           Button("BackLevel") + R"(]},
        {"name": "FishUI", "active": false, "children": [)" +
           fish + "," + Button("Close") + R"(]},
        {"name": "NoInternet", "active": false, "children": [)" +
           Button("Close") + R"(]},
        {"name": "HockGift", "active": false, "children": [)" +
           Button("Unlock") + "," + Button("Close") + hooks + R"(]},
        {"name": "Tutorial", "active": false, "children": [)" +
           TextObject("Text") + R"(]},
        {"name": "Offline", "active": false, "children": [)" +
           TextObject("Score") + "," + Button("Collect") + "," + Button("Double") + R"(]}]},
      {"name": "Menu", "components": [{"type": "CMenuPlayScript",
        "BgPlay": "Canvas/BgPlay", "BgPause": "Canvas/BgPause", "BgPreWin": "Canvas/BgPreWin",
        "BgWin": "Canvas/BgWin", "BgRate": "Canvas/BgRate", "offlineEarnUI": "Canvas/Offline",
        "fishUI": "Canvas/FishUI", "noInternet": "Canvas/NoInternet",
        "popupHockGift": "Canvas/HockGift", "tutorial": "Canvas/Tutorial",
        "ImageLength": "Canvas/BgPlay/ImageLength",
        "btCollectPreWin": "Canvas/BgPreWin/Collect", "btCollectX3": "Canvas/BgPreWin/X3",
        "btCollectX6": "Canvas/BgPreWin/X6", "btShareLose": "Canvas/BgPreWin/ShareLose",
        "btGameCenter": "Canvas/BgWin/GameCenter", "btHockSize": "Canvas/BgWin/HockSize",
        "btLength": "Canvas/BgWin/Length", "btOfflineEarn": "Canvas/BgWin/Offline",
        "btCollectOfflineEarn": "Canvas/Offline/Collect", "btDoubleCollect": "Canvas/Offline/Double",
        "btOpenFishUI": "Canvas/BgWin/OpenFish", "btCloseFishUI": "Canvas/FishUI/Close",
        "btSound": "Canvas/BgWin/Sound", "btCloseNoInternet": "Canvas/NoInternet/Close",
        "btUnlockHock": "Canvas/HockGift/Unlock", "btClockHockPopup": "Canvas/HockGift/Close",
        "btBackLevels": ["Canvas/BgLevelEnd/BackLevel"],
        "textLevel": "Canvas/BgWin/Level", "textTutorial": "Canvas/Tutorial/Text",
        "textNumberFish": "Canvas/BgPlay/Fish", "textLengthPlay": "Canvas/BgPlay/ImageLength/Depth",
        "textCoinTotal": "Canvas/BgWin/Coins", "textPreWinCoin": "Canvas/BgPreWin/Coin",
        "textHockSize": "Canvas/BgWin/HockSize/Value",
        "textPriceHockSize": "Canvas/BgWin/HockSize/Price",
        "textLength": "Canvas/BgWin/Length/Value", "textLengthPrice": "Canvas/BgWin/Length/Price",
        "textOfflineEarn": "Canvas/BgWin/Offline/Value",
        "textOfflineEarnPrice": "Canvas/BgWin/Offline/Price", "textScore": "Canvas/Offline/Score",
        "imageFullHockSize": "Canvas/BgWin/HockSize/Full",
        "imageFullLength": "Canvas/BgWin/Length/Full",
        "imageFullEarnOffline": "Canvas/BgWin/Offline/Full",
        "imageVideoHockSize": "Canvas/BgWin/HockSize/Video",
        "imageVideoLength": "Canvas/BgWin/Length/Video",
        "imageVideoEarnOffline": "Canvas/BgWin/Offline/Video",
        "imageTouchHockSize": "Canvas/BgWin/HockSize/Touch",
        "imageTouchLength": "Canvas/BgWin/Length/Touch",
        "imageTouchEarnOffline": "Canvas/BgWin/Offline/Touch",
        "FishImages": [)" +
           fishImages + R"(],
        "imageHocks": ["Canvas/HockGift/H0", "Canvas/HockGift/H1", "Canvas/HockGift/H2",
                       "Canvas/HockGift/H3", "Canvas/HockGift/H4", "Canvas/HockGift/H5",
                       "Canvas/HockGift/H6"],
        "spriteSoundOn": "icon_sound_on", "spriteSoundOff": "icon_sound_off"})" +
           o.menuComponents + "]}]}";
  }

  World& world() { return engine().world(); }
  KeyValueStore& store() { return engine().store(); }
  // The cast to a reference throws std::bad_cast if the engine runs with another kind of audio.
  RecordingAudio& audio() { return dynamic_cast<RecordingAudio&>(engine().audio()); }
  CGameManager& manager() { return *CGameManager::Instance; }
  CMenuPlayScript& menu() { return *world().FindPath("Menu")->GetComponent<CMenuPlayScript>(); }
  // Null when the loaded scene has no GamePlay object, which Settle allows for; menu(), hook() and
  // line() do not check.
  GamePlayScript* play() {
    GameObject* object = world().FindPath("GamePlay");
    return object ? object->GetComponent<GamePlayScript>() : nullptr;
  }
  LuoiCauScript& hook() { return *world().FindPath("luoiCau")->GetComponent<LuoiCauScript>(); }
  DayCauScript& line() { return *world().FindPath("dayCau")->GetComponent<DayCauScript>(); }

  // `path` is relative to Canvas. Throwing names the wrong path in the test's output instead of
  // following a null pointer.
  GameObject& Object(const std::string& path) {
    GameObject* object = world().FindPath("Canvas/" + path);
    if (!object) throw std::runtime_error("no object Canvas/" + path);
    return *object;
  }
  // Needs every parent active as well. A button in a closed panel, such as BgPreWin/X3, can be
  // true for ShownSelf and false here.
  bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
  bool ShownSelf(const std::string& path) { return Object(path).activeSelf(); }
  // The reference points into the component, so copy the text before a reload destroys it.
  const std::string& TextAt(const std::string& path) {
    return Object(path).GetComponent<Text>()->text;
  }
  Image& ImageAt(const std::string& path) { return *Object(path).GetComponent<Image>(); }
  // Qualified because the static method Button above hides the engine's class of that name.
  bool Click(const std::string& path) { return Object(path).GetComponent<gm::Button>()->Click(); }
  int Coins() { return store().GetInt(MyConstant::keyCoin); }

  // Game time in steps of 0.05 s.
  void Seconds(float s) {
    // The half step rounds to the nearest whole number of frames and absorbs float drift in t: 0.1
    // s gives two frames (0.025 and 0.075 are below 0.1, 0.125 is not), and 0.02 s gives none.
    for (float t = 0; t + 0.025f < s; t += 0.05f) engine().Frame(0.05f);
  }
};

}  // namespace gm::test
