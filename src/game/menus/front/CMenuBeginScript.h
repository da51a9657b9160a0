#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/time/routine.h"
#include "game/menus/front/StoreLink.h"

namespace gm {

class Button;
class Text;

// The main menu: seeds the level keys, shows the coins, leads to play, the level map, the
// items scene and the ranking board, starts play by itself a few seconds after it opens, and
// links out to the game's store page and to a social feed post about the level reached.
class CMenuBeginScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CMenuBeginScript";
  static void Describe(TypeBuilder<CMenuBeginScript>& t);

  Text* textCoin = nullptr;
  Button* btGameCenter = nullptr;
  Button* btShareFace = nullptr;

  // What a share posts.
  std::string AppID{AppIDFace};
  std::string Picture;
  std::string Name = "Funny Game !!! very cool";
  std::string Caption;
  std::string Description =
      "Enjoy fun, free games! Challenge yourself or share with friends. Fun and easy-to-use game.";

  // The connectivity probe: how long it waits, and what it found (set when probeDone).
  float probeTimeout = 5;
  std::string htmlFromUri;
  bool connected = false;
  bool probeDone = false;

  void Start() override;

  void clickPlay();
  void LoadPlayScene();
  // A panel over the menu (settings, the quit question) holds back the start of play while it
  // is open; closing it gives the player the full wait again.
  void HoldAutoPlay();
  void ResumeAutoPlay();
  void clickMap();
  void clickHelp();
  void clickRank();
  void clickQuit();
  void clickLike();
  void cickGetCoin() {}
  void ShowGameCenter() {}
  void ClickUnlockLevel();
  void ClickClear();

  void ShareScoreOnFB();
  std::string ReplaceSpace(std::string val) const;
  // The share reward; no button or link leads here, since the game cannot learn whether a
  // share was posted.
  void ShareFaceSuccess();
  void ClickShareFace() {}

  // Both fetch the address off the game thread; the answer lands in htmlFromUri and
  // connected once probeDone is set.
  Routine GetHtmlFromUri(std::string resource);
  Routine IsConnected(std::string hostedURL);

 private:
  Routine Probe(std::string url);
};

}  // namespace gm
