/*
 * Queues reports about the save and shows them one at a time. Report only adds to the queue;
 * AfterFrame takes down a notice whose time is up and has Show build the next.
 */
#include "engine/store/save_notice.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/data/data_error.h"
#include "engine/engine.h"
#include "engine/ui/text.h"

namespace gm {

std::string_view SaveNotice::TextKey(Kind kind) {
  switch (kind) {
    case Kind::kSaveFailed:
      return "engine.saveFailed";
    case Kind::kUndone:
      return "engine.purchaseNotSaved";
    case Kind::kRepaired:
      return "engine.saveRepaired";
    case Kind::kStartedAgain:
      return "engine.saveStartedAgain";
    case Kind::kReadOnly:
      return "engine.saveReadOnly";
    case Kind::kInUse:
      return "engine.saveInUse";
    case Kind::kOtherTab:
      return "engine.saveOtherTab";
    case Kind::kStorageRefused:
      return "engine.saveBrowserRefused";
  }
  return "engine.saveFailed";
}

void SaveNotice::Report(Kind kind) {
  // These kinds are remembered from their first report, even before they are shown, so later ones
  // are dropped for the life of this object.
  if (kind == Kind::kSaveFailed || kind == Kind::kOtherTab || kind == Kind::kStorageRefused) {
    if (std::find(toldOnce_.begin(), toldOnce_.end(), kind) != toldOnce_.end()) return;
    toldOnce_.push_back(kind);
  }
  if (showing_ == kind || std::find(waiting_.begin(), waiting_.end(), kind) != waiting_.end()) {
    return;
  }
  waiting_.push_back(kind);
}

void SaveNotice::AfterFrame() {
  if (notice_) {
    // Unscaled time keeps the countdown independent of the game's time scale: with frames of 0.5
    // s, the sixteenth brings 8 to 0.
    left_ -= engine_.time().unscaledDeltaTime;
    if (left_ > 0) return;
    engine_.world().Destroy(*notice_);
    notice_ = nullptr;
    showing_.reset();
  }
  if (waiting_.empty()) return;
  const Kind next = waiting_.front();
  // Removed before Show, so a notice that fails to show is not tried again every frame.
  waiting_.erase(waiting_.begin());
  Show(next);
}

void SaveNotice::Show(Kind kind) {
  try {
    GameObject& notice = engine_.Instantiate(engine_.resources().GetResource(kResource));
    notice.SetName(std::string(kObjectName));
    // Without this, ClearScene would destroy the notice and leave notice_ dangling.
    engine_.world().DontDestroyOnLoad(notice);
    notice_ = &notice;
    showing_ = kind;
    left_ = kSeconds;
    // Looked up from the new notice: the one it follows may not be gone until the frame ends.
    GameObject* band = notice.FindChild("Band");
    GameObject* line = band ? band->FindChild("Line") : nullptr;
    if (Text* text = line ? line->GetComponent<Text>() : nullptr) text->SetKey(TextKey(kind));
  } catch (const DataError& e) {
    engine_.log().Line(fmt::format("STORE: cannot show what became of the save: {}", e.what()));
  }
}

}  // namespace gm
