#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Image;
class Text;

// A card's words and pictures take on the tint of the card's own image, and its button's
// pressed or disabled look: a greyed-out card greys all of itself, not only its frame.
class TintedLabels : public Component {
 public:
  static constexpr std::string_view kTypeName = "TintedLabels";
  static void Describe(TypeBuilder<TintedLabels>& t);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Part {
    Text* text;
    Image* image;
    Color base;
  };
  Image* card_ = nullptr;
  std::vector<Part> parts_;
  Color applied_{1, 1, 1, 1};

  void Gather(GameObject& object);
};

}  // namespace gm
