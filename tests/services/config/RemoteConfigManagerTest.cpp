/*
 * Checks how remote settings override built-in defaults, both when asked by key and when bound to
 * component members. Received values are written straight into the player preferences, under the
 * key plus a type suffix, in place of a real download. Components register their members first,
 * and activation then copies the stored values into them and tells the listeners.
 */
#include "services/config/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/services/storage/StorageFixture.h"

using namespace HyperCasual::RemoteConfig;
using engine::PlayerPrefs;

namespace {

struct Tuned : engine::MonoBehaviour, IRemoteConfigurable {
    bool showGarage = true;
    long long lives = 3;
    std::string greeting = "hello";
    void RegisterRemoteConfigValues(RemoteConfigRegistry& r) override {
        // Members go in by reference: the value each holds at registration is recorded as its
        // default, and activation later writes into the same member.
        r.Bool("ShowGarage", showGarage);
        r.Long("Lives", lives);
        r.String("Greeting", greeting);
    }
};
struct NotTuned : engine::MonoBehaviour {
    long long lives = 3;
};

struct Offer : RemoteConfigJson {
    int coins = 0;
};
bool ParseOffer(const std::string& text, Offer& out) {
    if (text.rfind("coins=", 0) != 0) return false;
    // Six is the length of "coins=", so "coins=40" leaves "40" and gives 40. Text without the
    // prefix returns false, and GetJson then answers its default.
    out.coins = std::stoi(text.substr(6));
    return true;
}

class RemoteConfigTest : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The manager is a static instance, so it is reset before and after each test to keep
        // bindings, defaults and listeners from leaking into the next one.
        RemoteConfigManager::ResetInstance();
    }
    void TearDown() override {
        RemoteConfigManager::ResetInstance();
        StorageTest::TearDown();
    }
    engine::Runtime runtime;
};

}  // namespace

TEST_F(RemoteConfigTest, AnswersDefaultsUntilTheDocumentSentAKey) {
    RemoteConfigManager& m = RemoteConfigManager::Instance();
    EXPECT_FALSE(m.ContainsKey("Lives"));
    EXPECT_EQ(m.GetLong("Lives", 3), 3);
    EXPECT_TRUE(m.GetBool("ShowGarage", true));
    // The number is stored as text under the _String row, and GetLong turns "5" into 5.
    PlayerPrefs::SetString("Lives_String", "5");
    PlayerPrefs::SetString("ShowGarage_String", "");
    PlayerPrefs::SetInt("ShowGarage_Int", 0);
    PlayerPrefs::SetString("Offer_String", "");
    EXPECT_EQ(m.GetLong("Lives", 3), 5);
    EXPECT_FALSE(m.GetBool("ShowGarage", true)) << "a row without a word answers by its number";
    // The empty braces initialise the RemoteConfigJson base and 7 goes to coins.
    EXPECT_EQ(m.GetJson<Offer>("Offer", Offer{{}, 7}, ParseOffer).coins, 7) << "empty text: the default";
    PlayerPrefs::SetString("Offer_String", "coins=40");
    const Offer offer = m.GetJson<Offer>("Offer", Offer{{}, 7}, ParseOffer);
    EXPECT_EQ(offer.coins, 40);
    // ParseOffer sets coins only, so the key is filled in by GetJson.
    EXPECT_EQ(offer.ConfigKey, "Offer");
    PlayerPrefs::SetString("Offer_String", "garbage");
    EXPECT_EQ(m.GetJson<Offer>("Offer", Offer{{}, 7}, ParseOffer).coins, 7);
}

TEST_F(RemoteConfigTest, BoundMembersHoldDefaultsAndTakeTheDocumentOnActivation) {
    auto* tuned = engine::GameObject::Create("Tuned")->AddComponent<Tuned>();
    engine::GameObject::Create("NotTuned")->AddComponent<NotTuned>();
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    // This one declares the same three keys as the root object. It is left out because it sits
    // under a parent, so its lives stay at 3 when the other becomes 9.
    auto* nested = child->AddComponent<Tuned>();
    RemoteConfigManager& m = RemoteConfigManager::Instance();
    m.RegisterRemoteConfigValuesInCurrentScene();
    m.RegisterRemoteConfigValuesInCurrentScene();  // twice: still one binding and one default per key
    EXPECT_EQ(m.bindings().size(), 3u);
    EXPECT_EQ(m.defaults().size(), 3u);
    EXPECT_EQ(std::get<long long>(m.defaults().at("Lives")), 3);
    EXPECT_EQ(m.bindings().at("Lives")->ToString(), "RemoteConfigBinding(Name:Lives, DefaultValue:3)");

    PlayerPrefs::SetString("Lives_String", "9");
    PlayerPrefs::SetString("Greeting_String", "hej");
    int succeeded = 0;
    m.AddFetchedForABTestEventListener([&] { ++succeeded; }, [](std::exception_ptr) {});
    m.FetchAsyncAndActivateForABTest();
    // Checked without running a frame: here the fetch has finished and written the members by the
    // time the call returns, despite the name.
    EXPECT_EQ(tuned->lives, 9);
    EXPECT_EQ(tuned->greeting, "hej");
    EXPECT_TRUE(tuned->showGarage) << "a key the document never sent keeps the default";
    EXPECT_EQ(nested->lives, 3) << "only root objects take part";
    EXPECT_EQ(succeeded, 1);
    // A listener that comes after the fetch hears at once.
    m.AddFetchedForABTestEventListener([&] { ++succeeded; }, [](std::exception_ptr) {});
    // The count goes from 1 to 2, so the late listener ran once and the earlier one was not called
    // again.
    EXPECT_EQ(succeeded, 2);
    engine::LogCapture log;
    m.AddFetchedForABTestEventListener(nullptr, [](std::exception_ptr) {});
    EXPECT_TRUE(log.Contains("Actions must not be null.", engine::LogType::Error));
}
