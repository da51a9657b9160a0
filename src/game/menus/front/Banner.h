#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace gm {

// A promotion banner: touching it opens the store page of the promoted app.
class Banner : public Component {
 public:
  static constexpr std::string_view kTypeName = "Banner";
  static void Describe(TypeBuilder<Banner>& t) {
    t.field("m_appID_Android", &Banner::m_appID_Android).method("OpenLink", &Banner::OpenLink);
  }

  std::string m_appID_Android;

  void OpenLink();
};

}  // namespace gm
