#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/type_builder.h"

namespace gm {

// Holds the game's own promotion objects; showing them is left to the scene.
class MyAds : public Component {
 public:
  static constexpr std::string_view kTypeName = "MyAds";
  static void Describe(TypeBuilder<MyAds>& t) {
    t.field("myads", &MyAds::myads)
        .field("myadsAndroid", &MyAds::myadsAndroid)
        .method("ShowBannerMyAds", &MyAds::ShowBannerMyAds);
  }

  std::vector<GameObject*> myads;
  std::vector<GameObject*> myadsAndroid;

  void ShowBannerMyAds() {}
};

}  // namespace gm
