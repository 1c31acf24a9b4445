/*
 * Checks that an event calls its handlers in subscription order, drops one by its handle, and
 * copes with handlers that edit the list during a raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, RaisesEverySubscriberAndUnsubscribesByHandle) {
    Event<int> e;
    e.Invoke(1);  // nobody listens: nothing happens
    std::vector<int> got;
    EventHandle a = e.Subscribe([&](int v) { got.push_back(v); });
    e += [&](int v) { got.push_back(v * 10); };
    EXPECT_TRUE(e.HasSubscribers());
    e.Invoke(2);
    e -= a;
    e.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{2, 20, 30}));
}

TEST(Event, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    int first = 0, added = 0;
    EventHandle self;
    self = e.Subscribe([&] {
        ++first;
        e.Unsubscribe(self);
        // A handler added during a raise waits for the next one, so added is still 0 after the
        // first Invoke and 1 after the second.
        e.Subscribe([&] { ++added; });
    });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 1);
}
