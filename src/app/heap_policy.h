#pragma once

namespace gm {

// Large buffers (pictures, sounds) are handed back to the system as soon as they are freed,
// instead of staying in the allocator's pools: the allocator otherwise raises its threshold for
// mapping a block of its own after the first large free, and the pools of the rasteriser
// threads keep what a scene no longer draws.
void ReturnLargeBuffersWhenFreed();

}  // namespace gm
