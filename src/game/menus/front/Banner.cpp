/*
 * Passes the banner's own app id to the store page helper.
 */
#include "game/menus/front/Banner.h"

#include "engine/engine.h"
#include "game/menus/front/StoreLink.h"

namespace gm {

void Banner::OpenLink() { OpenStorePage(engine(), m_appID_Android); }

}  // namespace gm
