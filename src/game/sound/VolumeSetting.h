#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"

namespace gm {

// One of the player's volumes, the music's or the sound effects', in steps from silent to
// full: a row of bars shows it lit up to the level, and a quieter and a louder button move it
// a step. Saved at once and heard at once.
class VolumeSetting : public Component {
 public:
  static constexpr std::string_view kTypeName = "VolumeSetting";
  static void Describe(TypeBuilder<VolumeSetting>& t) {
    t.field("music", &VolumeSetting::music)
        .field("bars", &VolumeSetting::bars)
        .field("litColor", &VolumeSetting::litColor)
        .field("unlitColor", &VolumeSetting::unlitColor)
        .method("Louder", &VolumeSetting::Louder)
        .method("Quieter", &VolumeSetting::Quieter)
        .method("Steps", &VolumeSetting::Steps);
  }

  // The music's volume; the sound effects' otherwise.
  bool music = true;
  std::vector<Image*> bars;
  Color litColor{1, 0.84f, 0.22f, 1};
  Color unlitColor{0.1f, 0.16f, 0.26f, 0.5f};

  void OnEnable() override;
  void Louder();
  void Quieter();
  // The saved level, 0 to MyConstant::kVolumeSteps.
  int Steps() const;

 private:
  void Move(int by);
  void Show();
};

}  // namespace gm
