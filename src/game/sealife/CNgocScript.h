#pragma once

#include <string_view>

#include "engine/data/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A pearl in an open clam. The hook takes it in any rig action and whatever it holds: a caught
// pearl is made in its place to ride up, the clam is told, and the pearl hides until the clam
// shows it again. Touched by a dropping hook it turns the hook back up.
class CNgocScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "CNgocScript";
  static void Describe(TypeBuilder<CNgocScript>& t);

  GameObject* trai = nullptr;
  // The caught pearl (with CNgocNew) made when it is taken.
  TemplateRef ngocPrefab;

  void OnTriggerEnter2D(GameObject& other) override;
};

}  // namespace gm
