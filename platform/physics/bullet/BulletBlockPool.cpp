#include "platform/physics/bullet/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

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
// what it is given. The links point at the blocks' starts, as the heap gave them, and stay outside the
// payload, so that a leak checker sees waiting blocks as held.
constexpr size_t kHeader = 16;
constexpr size_t kStep = 32;
constexpr size_t kLargest = 2048;  // requests above this go to the heap
constexpr size_t kClasses = kLargest / kStep;
constexpr uint32_t kMark = 0x42504f4cu;     // "BPOL": handed out
constexpr uint32_t kWaiting = 0x42504657u;  // "BPFW": freed, waiting in the pool
constexpr uint32_t kLarge = 0xffffffffu;

struct Header {
    uint32_t sizeClass;
    uint32_t mark;
    Header* next;
};
static_assert(sizeof(Header) == kHeader);

struct Pool {
    std::mutex mutex;
    std::array<Header*, kClasses> free{};
    BulletBlockPoolStats stats;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: Bullet objects may outlive static destruction
    return *pool;
}

void* Payload(Header* h) {
    return reinterpret_cast<char*>(h) + kHeader;
}
Header* HeaderOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader);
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
        ++pool.stats.fromHeap;
        return Payload(h);
    }
    const size_t cls = (size - 1) / kStep;
    {
        std::lock_guard lock(pool.mutex);
        if (Header* h = pool.free[cls]) {
            void* p = Payload(h);
            ZANDOR_UNPOISON(p, (cls + 1) * kStep);
            pool.free[cls] = h->next;
            h->next = nullptr;
            h->mark = kMark;
            ++pool.stats.fromPool;
            --pool.stats.blocksWaiting;
            return p;
        }
        ++pool.stats.fromHeap;
    }
    auto* h = static_cast<Header*>(std::malloc(kHeader + (cls + 1) * kStep));
    if (!h) return nullptr;
    *h = {static_cast<uint32_t>(cls), kMark, nullptr};
    return Payload(h);
}

void BulletBlockFree(void* p) {
    if (!p) return;
    Header* h = HeaderOf(p);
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
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    h->mark = kWaiting;
    h->next = pool.free[h->sizeClass];
    pool.free[h->sizeClass] = h;
    ++pool.stats.blocksWaiting;
    // Under AddressSanitizer a waiting block is out of bounds, so a use after free is still caught.
    ZANDOR_POISON(p, (h->sizeClass + 1) * kStep);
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
