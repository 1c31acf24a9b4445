#pragma once
// Bullet makes and frees its objects all through play: shapes, bodies and broadphase entries for every
// collider switched on and off, tree nodes as bodies move through the broadphase. Its allocations go to a
// pool of small blocks sorted by size: a freed block waits for the next request of its size, and blocks
// are made in growing chunks, so play takes nothing from the heap once the pool has seen as much at once.
// Larger requests go to the heap as they come.

#include <cstddef>
#include <cstdint>

namespace platform::physics {

// Routes Bullet's allocations to the pool. It must come before Bullet allocates anything (the physics
// server's library does it while the program starts); later calls change nothing. Under
// AddressSanitizer a block waiting in the pool is poisoned, so a use after free is still caught.
void UseBulletBlockPool();

struct BulletBlockPoolStats {
    uint64_t requests = 0;      // blocks asked for
    uint64_t heapRequests = 0;  // of those, the ones that took a new chunk, or a large block, from the heap
    size_t blocksWaiting = 0;   // freed blocks, and blocks of new chunks, kept for reuse
};
BulletBlockPoolStats BulletBlockPoolStatsNow();

// The pool's own calls, public for its tests.
void* BulletBlockAlloc(size_t size);
void BulletBlockFree(void* p);

}  // namespace platform::physics
