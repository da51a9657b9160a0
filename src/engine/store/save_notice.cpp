#include "engine/store/save_notice.h"

#include <fmt/format.h>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace gm {

void SaveNotice::AfterFrame() {
  if (notice_) {
    left_ -= engine_.time().unscaledDeltaTime;
    if (left_ <= 0) {
      engine_.world().Destroy(*notice_);
      notice_ = nullptr;
    }
    return;
  }
  if (!failed_ || shown_) return;
  shown_ = true;
  try {
    GameObject& notice = engine_.Instantiate(engine_.resources().GetResource(kResource));
    notice.SetName(std::string(kObjectName));
    if (Text* line = notice.GetComponentInChildren<Text>(); line && key_ != kFailedKey) {
      line->SetKey(key_);
    }
    engine_.world().DontDestroyOnLoad(notice);
    notice_ = &notice;
    left_ = kSeconds;
  } catch (const DataError& e) {
    engine_.log().Line(fmt::format("STORE: cannot show that saving failed: {}", e.what()));
  }
}

}  // namespace gm
