// The stored records (the player's profile, a stage's score set, a key/value document): any text is read
// or refused without harm, and what is read writes back to a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "services/storage/KeyValueStore.h"
#include "services/storage/ObjectStorage.h"
#include "services/user/ScoreSet.h"
#include "services/user/UserData.h"

namespace {
template <class T, class Make>
void RoundTrip(std::string_view text, Make make) {
    T first = make();
    if (!FromJson(text, first)) return;
    const std::string written = ToJson(first);
    T second = make();
    if (!FromJson(written, second) || ToJson(second) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<HyperCasual::User::UserData>(text, [] { return HyperCasual::User::UserData{}; });
    RoundTrip<HyperCasual::StageScore::ScoreSet>(text, [] { return HyperCasual::StageScore::ScoreSet{}; });
    // The store is never saved here, so its folder is never made.
    static HyperCasual::Storage::ObjectStorage storage("Unused", [] { return std::string(); });
    RoundTrip<HyperCasual::Storage::KeyValueStore>(
        text, [] { return HyperCasual::Storage::KeyValueStore("doc", storage); });
    return 0;
}
