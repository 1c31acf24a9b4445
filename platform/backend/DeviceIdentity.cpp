/*
 * Gathers the machine description and a stable random device id. The id is read from a file in the
 * data folder; if that is missing or invalid, a new one is made and written. It reaches the result
 * only after it was read or stored successfully, so an empty deviceId signals failure.
 */
#include "platform/backend/DeviceIdentity.h"

#include <openssl/rand.h>
#include <sys/utsname.h>

#include <filesystem>

#include "platform/files/AtomicFile.h"
#include "platform/files/PlatformLog.h"

namespace platform::backend {
namespace {

constexpr size_t kIdBytes = 16;

// Exactly 32 lowercase hex characters, the form NewDeviceId writes; uppercase is rejected.
bool IsDeviceId(const std::string& text) {
    if (text.size() != kIdBytes * 2) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewDeviceId() {
    unsigned char bytes[kIdBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return {};
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

}  // namespace

DeviceIdentity LoadDeviceIdentity(const std::string& dataFolder) {
    DeviceIdentity identity;
    // If uname fails, model and system stay empty and the id is still loaded.
    utsname names{};
    if (uname(&names) == 0) {
        identity.deviceModel = std::string(names.machine) + " desktop";
        identity.operatingSystem = std::string(names.sysname) + " " + names.release;
    }
    const std::string path = (std::filesystem::path(dataFolder) / kDeviceIdFileName).string();
    std::string error;
    if (auto text = files::ReadWholeFile(path, &error)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (IsDeviceId(id)) {
            identity.deviceId = id;
            return identity;
        }
        // Keeps the invalid content, which the write below would otherwise replace.
        const std::string aside = files::MoveAside(path);
        LogError("device identifier file " + path + " is not valid; kept it as " + aside +
                 " and made a new one");
    } else if (!error.empty()) {
        LogError("cannot read the device identifier: " + error);
        return identity;
    }
    std::string id = NewDeviceId();
    if (id.empty()) {
        LogError("cannot make a device identifier: no randomness");
        return identity;
    }
    // The write puts its temporary file in this folder, so the folder must exist first.
    if (files::FileResult made = files::EnsureDirectory(dataFolder); !made) {
        LogError("cannot store the device identifier: " + made.error);
        return identity;
    }
    if (files::FileResult written = files::WriteWholeFile(path, id + "\n"); !written) {
        // A changing id would make a new account on every launch, so go without one this time.
        LogError("cannot store the device identifier: " + written.error);
        return identity;
    }
    identity.deviceId = id;
    return identity;
}

}  // namespace platform::backend
