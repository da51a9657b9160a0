#pragma once

namespace gm {

class Driver;
class Engine;

// Driver operations that play the keys and game controllers the window would pass on:
//   {"op": "key", "key": "Space"}                  a press (down, then up)
//   {"op": "key", "key": "Left", "down": true}     held until {"down": false}; "shift": true
//   {"op": "pad", "button": "a"}                   SDL's names: a, b, dpleft, dpup, ...
//   {"op": "pad", "axis": "leftx", "value": -0.8}
// Each replies with the steering now held; the actions are seen in the next frame.
//   {"op": "focus"}  the button the keys are on (its path, or null), whether it shows, and the
//                    paths of the buttons they can reach, in order
void AddDeviceOperations(Driver& driver, Engine& engine);

}  // namespace gm
