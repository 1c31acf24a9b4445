#pragma once
// A data folder of its own for each test: the engine preferences opened on it, the default object
// storage living in it, and nothing cached from another test.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/storage/StorageSettings.h"
#include "tests/platform/files/TempFolder.h"

namespace testing_support {

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HyperCasual::Storage::StorageSettings::ResetInstance();
        OpenPrefs();
        engine::Application::SetPersistentDataPath(data.path());
        HyperCasual::Storage::KeyValueStore::Repo().Clear();
    }
    void TearDown() override {
        HyperCasual::Storage::KeyValueStore::Repo().Clear();
        engine::PlayerPrefs::Close();
        engine::Application::SetPersistentDataPath("");
    }
    void OpenPrefs() {
        std::string error;
        ASSERT_TRUE(engine::PlayerPrefs::Open(data.path(), &error)) << error;
    }
    // What a new launch of the game on the same folder sees.
    void Restart() {
        HyperCasual::Storage::KeyValueStore::Repo().Clear();
        engine::PlayerPrefs::Close();
        OpenPrefs();
    }

    TempFolder data;
};

}  // namespace testing_support
