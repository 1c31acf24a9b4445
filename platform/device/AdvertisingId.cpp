/*
 * Answers a request for the identifier from a detached thread, reading it from a file in the data
 * folder and making a new one when the file is missing or malformed. The thread holds its own
 * copies of the folder and the callback, since it outlives the call.
 */
#include "platform/device/AdvertisingId.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/files/AtomicFile.h"

namespace platform::device {
namespace {

std::string NewIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Counts digits, not characters: dashes before digits 8, 12, 16 and 20 land at positions
        // 8, 13, 18 and 23, where LooksLikeIdentifier expects them.
        if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
        id.push_back("0123456789abcdef"[hex(device)]);
    }
    return id;
}

bool LooksLikeIdentifier(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

void RequestAdvertisingId(const std::string& dataFolder, AdvertisingIdAnswer answer) {
    std::thread([dataFolder, answer = std::move(answer)] {
        const char* limit = std::getenv("ZANDOR_LIMIT_AD_TRACKING");
        const bool tracking = !(limit && std::string(limit) == "1");
        const std::string path = (std::filesystem::path(dataFolder) / kAdvertisingIdFileName).string();
        std::string id;
        if (auto text = files::ReadWholeFile(path); text && LooksLikeIdentifier(*text)) id = *text;
        std::string error;
        if (id.empty()) {
            id = NewIdentifier();
            // When saving fails the caller still gets the new identifier, along with the error,
            // but a later request will make a different one.
            if (files::FileResult written = files::WriteWholeFile(path, id); !written) error = written.error;
        }
        answer(id, tracking, error);
    }).detach();
}

}  // namespace platform::device
