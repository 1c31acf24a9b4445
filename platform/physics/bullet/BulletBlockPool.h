#pragma once
// Bullet makes and frees its objects all through play: shapes, bodies and broadphase entries for every
// collider switched on and off, tree nodes as bodies move through the broadphase. Its allocations go to a
// pool of small blocks sorted by size: a freed block waits for the next request of its size, so play that
// has been this busy before takes nothing from the heap. Larger requests go to the heap as they come.

#include <cstddef>
#include <cstdint>

namespace platform::physics {

// Routes Bullet's allocations to the pool. It must come before Bullet allocates anything (the physics
// server's library does it while the program starts); later calls change nothing. Under
// AddressSanitizer a block waiting in the pool is poisoned, so a use after free is still caught.
void UseBulletBlockPool();

struct BulletBlockPoolStats {
    uint64_t fromHeap = 0;     // blocks the pool had to make, and large requests passed on to the heap
    uint64_t fromPool = 0;     // requests met with a block freed earlier
    size_t blocksWaiting = 0;  // freed blocks kept for reuse
};
BulletBlockPoolStats BulletBlockPoolStatsNow();

// The pool's own calls, public for its tests.
void* BulletBlockAlloc(size_t size);
void BulletBlockFree(void* p);

}  // namespace platform::physics
