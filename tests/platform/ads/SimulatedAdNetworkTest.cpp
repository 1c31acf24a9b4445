/*
 * Checks the simulated ad networks through their public interface: loading, showing, rewarding,
 * reading settings from text and running on a game clock. A network answers through a listener on
 * another thread, so the recorder stores events under a mutex and the tests wait on its condition
 * variable. Showing passes the ad to the presenter, which keeps the completion callback until the
 * test calls it with an outcome. In lockstep the answer arrives inside AdvanceTo, so that test
 * reads the counts without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdNetwork.h"

using namespace platform::ads;

namespace {

// Collects what a network reports, with the thread each answer came on.
struct Recorder {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<AdEvent> events;
    // Filled together with events: entry i is the thread that delivered event i.
    std::vector<std::thread::id> threads;

    AdNetwork::Listener Listener() {
        return [this](const AdEvent& e) {
            std::lock_guard lock(mutex);
            events.push_back(e);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
        };
    }
    // Returns false when 5 s pass without enough events of this kind. The condition is tested
    // before sleeping, so an event that arrived before the call counts too.
    bool WaitFor(AdEvent::Kind kind, int count = 1) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return Count(kind) >= count; });
    }
    // Takes no lock, because WaitFor calls it with the mutex already held and one thread cannot
    // lock a std::mutex twice.
    int Count(AdEvent::Kind kind) const {
        int n = 0;
        for (const AdEvent& e : events) n += e.kind == kind;
        return n;
    }
};

// The viewer: keeps the ad on screen until the test closes it.
struct Viewer : AdPresenter {
    std::function<void(AdOutcome)> close;
    AdShowing showing;
    // Returns at once and only stores the callback; the ad counts as open until the test calls
    // close.
    void Present(const AdShowing& s, std::function<void(AdOutcome)> done) override {
        showing = s;
        close = std::move(done);
    }
    void ShowBanner(const std::string&, const std::string&) override {}
    void HideBanner(const std::string&) override {}
};

// The 10 ms delay keeps real waits short, and settings not named here keep their defaults.
NetworkBehaviour Quick(int fill = 100, bool fail = false) {
    NetworkBehaviour b;
    b.fillPercent = fill;
    b.fail = fail;
    b.loadMs = 10;
    return b;
}

}  // namespace

TEST(SimulatedAdNetwork, LoadsAfterItsDelayOnItsOwnThreadAndFailsAsConfigured) {
    struct Case {
        int fill;
        bool fail;
        AdEvent::Kind expected;
        const char* message;
    };
    // The last case has a full fill and still fails, so the failure switch wins over the fill
    // percentage.
    const Case cases[] = {{100, false, AdEvent::Kind::Loaded, ""},
                          {0, false, AdEvent::Kind::FailedToLoad, "No fill (1001)"},
                          {100, true, AdEvent::Kind::FailedToLoad, "network error (simulated)"}};
    for (const Case& c : cases) {
        auto network = CreateFanTestNetwork();
        Recorder rec;
        network->SetListener(rec.Listener());
        network->SetBehaviour(Quick(c.fill, c.fail));
        network->Load(AdFormat::Rewarded, "placement");
        EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded)) << "answers come later, not within the call";
        ASSERT_TRUE(rec.WaitFor(c.expected)) << c.fill << " " << c.fail;
        EXPECT_EQ(rec.events.front().message, c.message);
        EXPECT_NE(rec.threads.front(), std::this_thread::get_id());
        EXPECT_EQ(network->IsLoaded(AdFormat::Rewarded), c.expected == AdEvent::Kind::Loaded);
    }
}

TEST(SimulatedAdNetwork, RewardsOnlyAVideoWatchedToItsEnd) {
    Viewer viewer;
    SetAdPresenter(&viewer);
    for (bool watched : {true, false}) {
        auto network = CreateAdmobTestNetwork();
        Recorder rec;
        network->SetListener(rec.Listener());
        network->SetBehaviour(Quick());
        EXPECT_FALSE(network->Show(AdFormat::Rewarded)) << "nothing loaded yet";
        network->Load(AdFormat::Rewarded, "unit");
        ASSERT_TRUE(rec.WaitFor(AdEvent::Kind::Loaded));
        ASSERT_TRUE(network->Show(AdFormat::Rewarded));
        EXPECT_EQ(viewer.showing.networkTag, "Admob");
        EXPECT_EQ(viewer.showing.placement, "unit");
        // Holds while the ad is still on screen: showing uses it up, not closing.
        EXPECT_FALSE(network->IsLoaded(AdFormat::Rewarded)) << "a shown ad is used up";
        viewer.close(AdOutcome{watched, false});
        ASSERT_TRUE(rec.WaitFor(AdEvent::Kind::Closed));
        EXPECT_EQ(rec.Count(AdEvent::Kind::Rewarded), watched ? 1 : 0);
        EXPECT_EQ(rec.Count(AdEvent::Kind::Opened), 1);
        // The reward comes before the close, as the SDKs report it.
        if (watched) {
            // Closed is the last event once the wait returns, so the one just before it sits at
            // size - 2.
            EXPECT_EQ(rec.events[rec.events.size() - 2].kind, AdEvent::Kind::Rewarded);
        }
    }
    // The presenter points to a local variable, so it is cleared before the viewer goes out of
    // scope.
    SetAdPresenter(nullptr);
}

TEST(SimulatedAdNetwork, BehaviourReadsFromTextAndEnvironment) {
    std::string error;
    // A bad entry is reported without stopping the rest: "fill=x" leaves the earlier 40 in place,
    // and the space before loadMs does no harm.
    NetworkBehaviour b = ParseBehaviour("fill=40, loadMs=25,fail=1,seconds=3,closeAfter=1,bogus=2,fill=x",
                                        NetworkBehaviour{}, &error);
    EXPECT_EQ(b.fillPercent, 40);
    EXPECT_EQ(b.loadMs, 25);
    EXPECT_TRUE(b.fail);
    EXPECT_FLOAT_EQ(b.adSeconds, 3);
    EXPECT_FLOAT_EQ(b.closeAfter, 1);
    EXPECT_NE(error.find("bogus"), std::string::npos);
    EXPECT_NE(error.find("fill=x"), std::string::npos);
    // Numbers beyond a setting's range are held at its edge; "nan" and "inf" are not numbers.
    error.clear();
    // A rejected value leaves the one from the behaviour passed in, here the default.
    b = ParseBehaviour("fill=1e20,loadMs=-1e20,seconds=nan,closeAfter=inf", NetworkBehaviour{}, &error);
    EXPECT_EQ(b.fillPercent, 100);
    EXPECT_EQ(b.loadMs, 0);
    EXPECT_FLOAT_EQ(b.adSeconds, NetworkBehaviour{}.adSeconds);
    EXPECT_FLOAT_EQ(b.closeAfter, NetworkBehaviour{}.closeAfter);
    EXPECT_NE(error.find("seconds=nan"), std::string::npos);

    // Entries are split by ";" and "*" applies to every network. FAN takes its 5 ms from there and
    // its fill of 0 from its own entry, while Admob keeps the default fill of 100.
    setenv("ZANDOR_SIMULATED_ADS", "*:loadMs=5;FAN:fill=0", 1);
    EXPECT_EQ(BehaviourFromEnvironment("FAN", NetworkBehaviour{}).fillPercent, 0);
    EXPECT_EQ(BehaviourFromEnvironment("FAN", NetworkBehaviour{}).loadMs, 5);
    EXPECT_EQ(BehaviourFromEnvironment("Admob", NetworkBehaviour{}).fillPercent, 100);
    // The variable belongs to the whole process, so leaving it set would reach later tests.
    unsetenv("ZANDOR_SIMULATED_ADS");
}

TEST(SimulatedAdNetwork, InLockstepALoadAnswersWhenTheGameClockReachesItsDelay) {
    auto network = CreateApplovinTestNetwork();
    Recorder rec;
    network->SetListener(rec.Listener());
    NetworkBehaviour b = Quick();
    b.loadMs = 500;
    network->SetBehaviour(b);
    network->SetLockstep(true);
    // The clock is set before the load, so the delay runs from 1.0: 1.0 + 0.5 = 1.5. At 1.499 the
    // load is still pending, and reaching 1.5 exactly is enough.
    network->AdvanceTo(1.0);
    network->Load(AdFormat::Rewarded, "incent");
    network->AdvanceTo(1.499);
    EXPECT_EQ(rec.Count(AdEvent::Kind::Loaded), 0) << "however long the wall clock took";
    network->AdvanceTo(1.5);
    // Answered before AdvanceTo returned: no waiting on the wall clock.
    EXPECT_EQ(rec.Count(AdEvent::Kind::Loaded), 1);
    EXPECT_TRUE(network->IsLoaded(AdFormat::Rewarded));
}
