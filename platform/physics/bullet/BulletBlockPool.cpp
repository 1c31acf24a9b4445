#include "platform/physics/bullet/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZANDOR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZANDOR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZANDOR_POISON(p, n) ((void)(p), (void)(n))
#define ZANDOR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace platform::physics {
namespace {

// Blocks carry a 16-byte header (their size class, a mark, and while the block waits the next waiting block
// of its size), which keeps the payload on malloc's own 16-byte alignment; Bullet aligns further inside
// what it is given. Small blocks are made in chunks, each half as many blocks again as the size has so far
// (at least four): like a vector's storage, a pool that keeps growing asks the heap less and less often.
constexpr size_t kHeader = 16;
constexpr size_t kStep = 32;
constexpr size_t kLargest = 2048;  // requests above this go to the heap
constexpr size_t kClasses = kLargest / kStep;
constexpr size_t kFirstChunk = 4;
constexpr uint32_t kMark = 0x42504f4cu;     // "BPOL": handed out
constexpr uint32_t kWaiting = 0x42504657u;  // "BPFW": freed, waiting in the pool
constexpr uint32_t kLarge = 0xffffffffu;

struct Header {
    uint32_t sizeClass;
    uint32_t mark;
    Header* next;
};
static_assert(sizeof(Header) == kHeader);

// Chunks are kept for the life of the program, linked from the pool.
struct Chunk {
    Chunk* next;
    uint64_t unused;
};
static_assert(sizeof(Chunk) == kHeader);

struct Pool {
    std::mutex mutex;
    std::array<Header*, kClasses> free{};
    std::array<size_t, kClasses> made{};
    Chunk* chunks = nullptr;
    BulletBlockPoolStats stats;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: Bullet objects may outlive static destruction
    return *pool;
}

size_t PayloadBytes(size_t sizeClass) {
    return (sizeClass + 1) * kStep;
}
void* Payload(Header* h) {
    return reinterpret_cast<char*>(h) + kHeader;
}
Header* HeaderOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
}

// Under AddressSanitizer a waiting block's payload is out of bounds, and so is a handed-out block's header:
// a use after free, or a write past the end of the block before, is still caught.
void Hand(Header* h) {
    h->mark = kMark;
    h->next = nullptr;
    ZANDOR_UNPOISON(Payload(h), PayloadBytes(h->sizeClass));
    ZANDOR_POISON(h, kHeader);
}
void Wait(Pool& pool, Header* h) {
    h->mark = kWaiting;
    h->next = pool.free[h->sizeClass];
    pool.free[h->sizeClass] = h;
    ++pool.stats.blocksWaiting;
    ZANDOR_POISON(Payload(h), PayloadBytes(h->sizeClass));
}

// A new chunk of blocks of the class: the first is handed out, the rest wait.
Header* Refill(Pool& pool, size_t cls) {
    const size_t blockBytes = kHeader + PayloadBytes(cls);
    const size_t count = std::max(kFirstChunk, pool.made[cls] / 2);
    auto* chunk = static_cast<Chunk*>(std::malloc(kHeader + count * blockBytes));
    if (!chunk) return nullptr;
    chunk->next = pool.chunks;
    pool.chunks = chunk;
    pool.made[cls] += count;
    ++pool.stats.heapRequests;
    char* blocks = reinterpret_cast<char*>(chunk) + kHeader;
    for (size_t i = count; i-- > 0;) {
        auto* h = reinterpret_cast<Header*>(blocks + i * blockBytes);
        h->sizeClass = static_cast<uint32_t>(cls);
        if (i > 0) Wait(pool, h);
    }
    return reinterpret_cast<Header*>(blocks);
}

}  // namespace

void* BulletBlockAlloc(size_t size) {
    Pool& pool = ThePool();
    if (size == 0) size = 1;
    if (size > kLargest) {
        auto* h = static_cast<Header*>(std::malloc(kHeader + size));
        if (!h) return nullptr;
        *h = {kLarge, kMark, nullptr};
        std::lock_guard lock(pool.mutex);
        ++pool.stats.requests;
        ++pool.stats.heapRequests;
        ZANDOR_POISON(h, kHeader);
        return Payload(h);
    }
    const size_t cls = (size - 1) / kStep;
    std::lock_guard lock(pool.mutex);
    ++pool.stats.requests;
    Header* h = pool.free[cls];
    if (h) {
        ZANDOR_UNPOISON(h, kHeader);
        pool.free[cls] = h->next;
        --pool.stats.blocksWaiting;
    } else if (!(h = Refill(pool, cls))) {
        return nullptr;
    }
    Hand(h);
    return Payload(h);
}

void BulletBlockFree(void* p) {
    if (!p) return;
    Header* h = HeaderOf(p);
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    ZANDOR_UNPOISON(h, kHeader);
    if (h->mark == kWaiting) {
        // Freed twice: linking it again would hand one block to two owners.
        std::fprintf(stderr, "Bullet freed a block twice\n");
        std::abort();
    }
    if (h->mark != kMark || (h->sizeClass >= kClasses && h->sizeClass != kLarge)) {
        // Not one of ours: made by the heap before the pool took over. The heap takes it back.
        std::free(p);
        return;
    }
    if (h->sizeClass == kLarge) {
        std::free(h);
        return;
    }
    Wait(pool, h);
}

BulletBlockPoolStats BulletBlockPoolStatsNow() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    return pool.stats;
}

void UseBulletBlockPool() {
    static const bool installed = [] {
        ThePool();
        btAlignedAllocSetCustom(BulletBlockAlloc, BulletBlockFree);
        return true;
    }();
    (void)installed;
}

namespace {
// Before main: before anything in the program can have asked Bullet for memory.
const bool kPoolInstalled = (UseBulletBlockPool(), true);
}  // namespace

}  // namespace platform::physics
