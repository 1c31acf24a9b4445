#pragma once
// A data folder of its own for each test (preferences, object storage), a fresh player profile, and one
// runtime at a time; Load() is what a scene load sees: new managers reading the store.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/user/UserDataManager.h"
#include "tests/services/storage/StorageFixture.h"

namespace testing_support {

class ProgressTest : public StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        HyperCasual::User::UserDataManager::ResetInstance();
        rt = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        rt.reset();
        HyperCasual::User::UserDataManager::ResetInstance();
        StorageTest::TearDown();
    }
    // A new scene: everything of the old one is gone, the stores remain.
    void NewScene() {
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
    }
    // A new launch: also the profile is read again from the preferences on disk.
    void NewLaunch() {
        rt.reset();
        Restart();
        HyperCasual::User::UserDataManager::ResetInstance();
        rt = std::make_unique<engine::Runtime>();
    }

    std::unique_ptr<engine::Runtime> rt;
};

}  // namespace testing_support
