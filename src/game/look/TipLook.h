#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

class Image;
class Text;

// The steering tip, drawn over the board and the result panel: it shows and hides when the game
// says, but is out of sight at once while one of `hideWhile` is open (steering means nothing on
// the upgrade board, and it must never lie on a button or a popup's words), and fades back in
// when it closes.
class TipLook : public Component {
 public:
  static constexpr std::string_view kTypeName = "TipLook";
  static void Describe(TypeBuilder<TipLook>& t);

  std::vector<GameObject*> hideWhile;
  float fadeSeconds = 0.25f;

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  float shown() const { return shown_; }

 private:
  struct Part {
    Text* text;
    Image* image;
    float alpha;
  };
  std::vector<Part> parts_;
  float shown_ = 1;
  bool gathered_ = false;

  bool Hidden() const;
  void Gather(GameObject& object);
  void Apply();
};

}  // namespace gm
