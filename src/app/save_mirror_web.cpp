/*
 * Sets a flag at each committed store step and, when Flush finds it set, passes the paths of the
 * store's file and its "-wal" log to the page's script, while the constructor reports a page that
 * may not write.
 */
#include "app/save_mirror_web.h"

#include <emscripten.h>

#include "engine/engine.h"
#include "engine/store/save_notice.h"
#include "engine/store/store.h"

extern "C" {
// web/library_gillmarsh.js: copies the files into the page's storage; whether this page may.
void gm_save_mirror_write(const char* file, const char* log);
int gm_save_mirror_state();
}

namespace gm {

SaveMirror::SaveMirror(Engine& engine) : engine_(engine), file_(engine.store().path()) {
  engine_.store().SetTracer(
      [this](KeyValueStore::Step step, std::string_view, const KeyValueStore::Value*) {
        if (step == KeyValueStore::Step::kCommitted) changed_ = true;
      });
  engine_.AddSystem(this);
  switch (gm_save_mirror_state()) {
    case kAnotherTab:
      engine_.saveNotice().Report(SaveNotice::Kind::kOtherTab);
      break;
    case kNoStorage:
      Failed();
      break;
    default:
      break;
  }
}

SaveMirror::~SaveMirror() {
  engine_.RemoveSystem(this);
  // The tracer captures this object, so it must not stay in the store after the mirror is gone.
  engine_.store().SetTracer(nullptr);
}

void SaveMirror::Flush() {
  if (!changed_) return;
  // However many commits came since the last copy, one copy covers them.
  changed_ = false;
  const std::filesystem::path log = file_.string() + "-wal";
  gm_save_mirror_write(file_.c_str(), log.c_str());
}

void SaveMirror::Failed() { engine_.saveNotice().Report(SaveNotice::Kind::kStorageRefused); }

}  // namespace gm
