#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A clam on the sea bed: closed for `timeDelay` seconds, then open for `timeDelayStop`, and on
// each opening it draws one of four outcomes: stay shut, a black pearl, a white pearl, empty.
// A pearl taken from it leaves it open and empty for the rest of the phase. In the last half
// second of an open phase with a pearl showing it trembles: the pearl is about to go.
class CTraiScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CTraiScript";
  static void Describe(TypeBuilder<CTraiScript>& t);

  // Its four pictures: open with the black pearl, with the white pearl, open empty, closed.
  GameObject* traiDen = nullptr;
  GameObject* traiTrang = nullptr;
  GameObject* traiKhong = nullptr;
  GameObject* traiNgam = nullptr;
  GameObject* ngocDen = nullptr;
  GameObject* ngocTrang = nullptr;
  // 1 when a pearl of this clam has just been taken; consumed on the next frame.
  std::int32_t type = -1;
  float timeDelay = 5;
  float timeDelayStop = 5;
  float time = 0;
  bool dong = true;
  // The last half second of the open phase.
  bool nguyHiem = false;

  void Start() override;
  void Update() override;

 private:
  float trembleDegrees_ = 0;

  void Open();
  void ShowOnly(GameObject* picture);
  void Tremble();
};

}  // namespace gm
