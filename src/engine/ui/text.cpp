/*
 * Fills a keyed text from the localization, and keeps one subscription, from the first non-empty
 * key until destruction, to refill it.
 */
#include "engine/ui/text.h"

#include "engine/engine.h"

namespace gm {

void Text::Awake() {
  if (!key.empty()) Follow();
}

void Text::SetKey(std::string_view newKey) {
  key = std::string(newKey);
  if (!key.empty()) Follow();
}

void Text::Follow() {
  Localization& texts = engine().localization();
  text = texts.Get(key);
  // A later SetKey needs no new subscription: the callback reads the current key.
  if (languageToken_ != 0) return;
  languageToken_ = texts.Subscribe([this](Localization& service) {
    if (!key.empty()) text = service.Get(key);
  });
}

void Text::OnDestroy() {
  if (languageToken_ != 0) engine().localization().Unsubscribe(languageToken_);
  languageToken_ = 0;
}

}  // namespace gm
