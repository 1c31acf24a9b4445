// Two launches of the game's services on one data folder: the first in a child process that ends the
// way the program does, the second here, reading back what the first left.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/DeviceIdentity.h"
#include "platform/files/DataFolder.h"
#include "platform/files/PlatformLog.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/storage/IOUtility.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/storage/PlatformLogBridge.h"
#include "services/user/PlayerDataBackend.h"
#include "services/user/RuntimeInitializer.h"
#include "services/user/StageScoreManager.h"
#include "services/user/UserDataManager.h"
#include "tests/platform/files/TempFolder.h"

namespace fs = std::filesystem;
using HyperCasual::IOUtility;
using HyperCasual::StageScore::StageScoreManager;
using HyperCasual::User::UserDataManager;

namespace {

// The start-up the program makes, in its order. Answers the backend service to keep until exit.
std::unique_ptr<platform::backend::BackendService> StartServices(const std::string& dataDirOption) {
    // The log route goes in first, so that what the later steps report already reaches the
    // engine's log.
    HyperCasual::RoutePlatformLogToEngine();
    const std::string folder = platform::files::ResolveDataFolder(dataDirOption);
    std::string error;
    // Preferences open before the user data is touched, because the profile is stored in them. A
    // failure here ends the start-up with a null answer, which FirstRun turns into exit code 2 and
    // the second run catches with its ASSERT.
    if (!engine::PlayerPrefs::Open(folder, &error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    engine::Application::SetPersistentDataPath(folder);
    auto backend = platform::backend::BackendService::Start("embedded", folder, &error);
    EXPECT_TRUE(backend) << error;
    // Comes last because it works on the user data, which needs the open preferences; this call is
    // also what counts a login day.
    HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad();
    return backend;
}

// Undoes StartServices without touching the backend service, which the caller still holds and
// which ends with its unique_ptr. The user data singleton is dropped before the preferences close,
// as its profile lives in them, and the log sink goes last so that the earlier steps can still
// report.
void StopServices() {
    platform::http::HttpClient::ShutdownDefault();
    HyperCasual::Storage::KeyValueStore::Repo().Clear();
    UserDataManager::ResetInstance();
    engine::PlayerPrefs::Close();
    platform::SetLogSink({});
}

// Pumps HTTP and then runs one frame, so an answer that has arrived is there for that frame. It
// gives up silently after 1000 passes, about 5 seconds of sleeping, so a caller that depends on
// the outcome must check it again. The condition can be tested twice in a pass and must therefore
// have no side effects.
void RunFramesUntil(engine::Runtime& runtime, const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        platform::http::HttpClient::PumpDefault();
        runtime.RunFrames(1);
        if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One run: a level played and cleared, coins earned, a statistic sent.
int FirstRun(const std::string& folder) {
    // The result becomes the child's exit code: 2 for no backend, 3 for no login, 0 for a finished
    // run. A gtest failure recorded in the child does not reach the parent's result, so the code
    // is what carries the verdict.
    auto backend = StartServices(folder);
    if (!backend) return 2;
    engine::Runtime runtime;
    engine::LogCapture log(false);
    auto* client =
        engine::GameObject::Create("Backend")->AddComponent<HyperCasual::Backend::PlayerDataBackend>();
    IOUtility::PlayerPrefs::SaveEncryptedInt("CurrentLevel", 4);
    StageScoreManager::Default().StartStage(4);
    StageScoreManager::Default().Success(4, 1200, 1);
    auto& user = UserDataManager::Instance();
    user.EarnVirtualCoin(user.GetVirtualCoin("VirtualCoin"), 75);
    // The login is answered over HTTP and needs frames to complete; the statistic below is sent
    // once the client reports it is logged in.
    RunFramesUntil(runtime, [&] { return client->isLoggedIn(); });
    if (!client->isLoggedIn()) return 3;
    client->SavePlayerData("CurrentLevel", 4);
    RunFramesUntil(runtime, [&] {
        // Recounted from zero at each call, since RunFramesUntil asks repeatedly and a running
        // total would count the same log lines again.
        int n = 0;
        for (auto& l : log.lines()) n += l.message == "User statistics updated";
        return n == 2;
    });
    StopServices();
    return 0;
}

}  // namespace

// The first run lives in a forked child, so its singletons and caches vanish with that process and
// the values checked below must come from the folder.
TEST(TwoRuns, ASecondRunOnTheSameDataFolderReadsBackWhatTheFirstLeft) {
    testing_support::TempFolder dir;
    // Forks before this test starts any service, so the child does not inherit open databases or a
    // running backend from it.
    pid_t child = fork();
    // _exit skips the destructors of this frame, so the child's copy of the TempFolder does not
    // remove the folder the parent is about to read. FirstRun has already returned, so its own
    // locals are destroyed properly.
    if (child == 0) _exit(FirstRun(dir.path()));
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code is meaningful only after a normal exit; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
    EXPECT_TRUE(fs::is_directory(dir / "ObjectStorage"));
    EXPECT_TRUE(fs::exists(dir / "backend.sqlite3"));

    auto backend = StartServices(dir.path());
    ASSERT_TRUE(backend);
    // The fallback 0 differs from the stored 4, so a lost value cannot pass for a kept one.
    EXPECT_EQ(IOUtility::PlayerPrefs::LoadEncryptedInt("CurrentLevel", 0), 4);
    const auto set = StageScoreManager::Default().GetScoreSet(4);
    EXPECT_EQ(set.playCount, 1);
    EXPECT_EQ(set.bestScore, 1200);
    EXPECT_EQ(StageScoreManager::Default().MaxClearStageID(), 4);
    UserDataManager& user = UserDataManager::Instance();
    EXPECT_EQ(user.GetVirtualCoin("VirtualCoin").current, 75);
    EXPECT_EQ(user.GetTotalGames(), 1);
    EXPECT_EQ(user.GetTotalLoginDays(), 1) << "both runs on one day";

    // The backend kept the first run's account and statistic for this device.
    platform::http::HttpClient http;
    // A client of its own, apart from the default one, asks the backend directly with the device
    // id kept in the folder. An account that is not newly created shows that the first run's
    // account was found again.
    platform::backend::BackendClient client(http, backend->url());
    std::optional<platform::backend::LoginResult> login;
    client.LoginWithDevice(
        {"ZNDR7", platform::backend::LoadDeviceIdentity(dir.path()).deviceId, "", "", false},
        [&](const auto& r) { login = r; });
    // The same bounded wait as RunFramesUntil, but this client has to be pumped here, as
    // PumpDefault serves the default one.
    for (int i = 0; i < 1000 && !login; ++i) {
        http.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Stops the test before the empty optional would be dereferenced.
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->ok) << login->error;
    EXPECT_FALSE(login->newlyCreated);
    StopServices();
}

// The parent holds the preferences open while a child process tries the same folder.
TEST(TwoRuns, ASecondCopyRunningOnTheSameFolderIsRefused) {
    testing_support::TempFolder dir;
    std::string error;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path(), &error)) << error;
    pid_t child = fork();
    if (child == 0) {
        std::string childError;
        // Open runs first and fills childError, which the right side then searches. Exit code 0
        // needs both the refusal and its wording; a successful open or another error gives 1.
        _exit(!engine::PlayerPrefs::Open(dir.path(), &childError) &&
                      childError.find("in use") != std::string::npos
                  ? 0
                  : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Closed after waitpid, so the folder stays held for as long as the child is trying it.
    engine::PlayerPrefs::Close();
}
