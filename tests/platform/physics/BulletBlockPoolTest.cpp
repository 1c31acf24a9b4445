/*
 * Checks the block allocator that Bullet draws its memory from: small requests are served from
 * size steps and reused after being freed, large ones go straight to the heap. The pool and its
 * counters are shared by the whole process, so the tests compare snapshots taken before and after
 * their own work and not absolute numbers. The last test reaches the pool through the physics
 * server instead of calling it directly.
 */
#include "platform/physics/bullet/BulletBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/physics/PhysicsServer.h"

namespace {

using namespace platform::physics;

bool Aligned16(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}

TEST(BulletBlockPool, AFreedBlockServesTheNextRequestOfItsSizeAndNoOther) {
    struct Case {
        size_t size, sameClass, otherClass;
    };
    // Sizes are kept in steps of 32 bytes up to 2048; 1 and 32 share a step, 33 does not.
    const Case cases[] = {{1, 32, 33}, {100, 96 + 1, 129}, {2048, 2017, 2016}};
    // Sizes round up to the next multiple of 32: 100 and 97 both become 128, while 129 becomes
    // 160. At the upper end 2017 to 2048 share the last step, and 2016 belongs to the one below.
    for (const Case& c : cases) {
        void* a = BulletBlockAlloc(c.size);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(Aligned16(a)) << c.size;
        std::memset(a, 0xab, c.size);  // the whole request is usable
        BulletBlockFree(a);
        // The other size is asked for while the freed block is still waiting; mixed up steps would
        // hand out that very block here.
        void* other = BulletBlockAlloc(c.otherClass);
        EXPECT_NE(other, a) << c.size << ": another size does not take it";
        void* again = BulletBlockAlloc(c.sameClass);
        // This needs the block freed last to be handed out first, since others of the same step
        // may be waiting too.
        EXPECT_EQ(again, a) << c.size << ": the same size takes it back";
        std::memset(again, 0xcd, c.sameClass);
        BulletBlockFree(other);
        BulletBlockFree(again);
    }
}

TEST(BulletBlockPool, LargeRequestsAndNullPassThrough) {
    const BulletBlockPoolStats before = BulletBlockPoolStatsNow();
    void* big = BulletBlockAlloc(1 << 20);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(Aligned16(big));
    std::memset(big, 1, 1 << 20);
    BulletBlockFree(big);
    BulletBlockFree(nullptr);
    const BulletBlockPoolStats after = BulletBlockPoolStatsNow();
    EXPECT_EQ(after.blocksWaiting, before.blocksWaiting) << "a large block goes back to the heap";
    // Just one more request, for the megabyte block; freeing it and freeing null add none.
    EXPECT_EQ(after.heapRequests, before.heapRequests + 1);
}

TEST(BulletBlockPool, AGrowingPoolAsksTheHeapLessAndLessOftenAndAgainNotAtAll) {
    // 1,000 live blocks of one size (one Bullet does not use) come from a few growing chunks: four, then
    // half as many again as there are each time.
    constexpr size_t kSize = 1900;
    // Adds 1,000 blocks to the list and returns how many heap requests that took.
    auto fill = [](std::vector<void*>& live) {
        const BulletBlockPoolStats before = BulletBlockPoolStatsNow();
        for (int i = 0; i < 1000; ++i) {
            void* p = BulletBlockAlloc(kSize);
            if (!p) {
                ADD_FAILURE() << "no block";
                break;
            }
            std::memset(p, i & 0xff, kSize);
            live.push_back(p);
        }
        return BulletBlockPoolStatsNow().heapRequests - before.heapRequests;
    };
    std::vector<void*> live;
    live.reserve(1000);
    const uint64_t first = fill(live);
    // By the rule above, rounded down, the total grows 4, 6, 9, 13, 19, 28 and so on to 711 and
    // 1066, which is 15 requests.
    EXPECT_GE(first, 5u);
    EXPECT_LE(first, 16u);
    std::set<void*> distinct(live.begin(), live.end());
    EXPECT_EQ(distinct.size(), live.size()) << "no block is handed out twice";
    for (void* p : live) BulletBlockFree(p);
    live.clear();
    EXPECT_EQ(fill(live), 0u) << "the second time round every block is waiting";
    for (void* p : live) BulletBlockFree(p);
}

TEST(BulletBlockPool, ACourseOfBodiesMadeAndRemovedAgainTakesNothingMoreFromTheHeap) {
    // What a pooled course does: the same objects come and go. The second round finds every block it
    // needs waiting in the pool.
    auto server = CreateBulletPhysicsServer();
    auto round = [&] {
        std::vector<BodyId> bodies;
        for (int i = 0; i < 50; ++i) {
            BodyDesc d;
            d.type = i % 5 == 0 ? BodyType::Kinematic : BodyType::Static;
            d.pose.position = {static_cast<float>(i), 0, 0};
            const BodyId b = server->CreateBody(d);
            ColliderDesc c;
            c.shape.type = i % 2 ? ShapeType::Box : ShapeType::Sphere;
            c.shape.halfExtents = {0.4f, 0.4f, 0.4f};
            c.shape.radius = 0.4f;
            c.isTrigger = i % 3 == 0;
            server->AddCollider(b, c);
            bodies.push_back(b);
        }
        for (int i = 0; i < 5; ++i) server->Step(0.02f);
        for (BodyId b : bodies) server->DestroyBody(b);
        server->Step(0.02f);
    };
    round();
    // Taken after the first round, which fills the pool, so only the second round is measured.
    const BulletBlockPoolStats before = BulletBlockPoolStatsNow();
    round();
    const BulletBlockPoolStats after = BulletBlockPoolStatsNow();
    // Without this the next check would also pass if Bullet did not use the pool at all.
    EXPECT_GT(after.requests, before.requests) << "Bullet's allocations go through the pool";
    EXPECT_EQ(after.heapRequests, before.heapRequests);
}

}  // namespace
