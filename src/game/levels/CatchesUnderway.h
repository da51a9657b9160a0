#pragma once

namespace gm {

class Engine;

// Something the hook brought up is not in the basket yet: it hangs on the hook, waits to be let
// go at the surface, or flies to the basket. Pickups drifting free in the sea do not count.
bool CatchesUnderway(Engine& engine);

// The hook is out, or a catch of the last cast has not landed yet.
bool CastUnderway(Engine& engine);

}  // namespace gm
