/*
 * Checks an address against a short list of schemes, then hands it to the desktop's opener as a
 * separate process. Open runs the check first, then the launching switch, so a refused address is
 * refused in headless runs too. The switch is one atomic flag for the whole process. A detached
 * thread waits for the opener, so the caller is not held up.
 */
#include "platform/device/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/files/PlatformLog.h"

extern char** environ;

namespace platform::device {
namespace {

std::atomic<bool> launchingOn{true};

std::string SchemeOf(const std::string& address) {
    const size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return {};
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return scheme;
}

// Shown in log lines: outside text, so without its control characters and not too long.
std::string Printable(const std::string& address) {
    std::string out;
    for (unsigned char c : address.substr(0, 200)) out.push_back(c < 0x20 || c == 0x7f ? '?' : c);
    return address.size() > 200 ? out + "..." : out;
}

}  // namespace

bool AddressOpener::IsAllowed(const std::string& address) {
    // Read as unsigned, bytes from 0x80 up pass; as signed chars they would be negative and
    // refused as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string scheme = SchemeOf(address);
    if (scheme.empty()) return false;
    const std::string rest = address.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.compare(0, 2, "//") == 0;
    if (scheme == "market" || scheme == "mailto") return !rest.empty();
    return false;
}

void AddressOpener::SetLaunching(bool launch) {
    launchingOn = launch;
}
bool AddressOpener::launching() {
    return launchingOn;
}

AddressOpener::Result AddressOpener::Open(const std::string& address) {
    if (!IsAllowed(address)) {
        LogWarning("refused to open '" + Printable(address) +
                   "': only http, https, market and mailto addresses are opened");
        return Result::Refused;
    }
    if (!launchingOn) {
        LogInfo("open address (not launched in this run): " + address);
        return Result::Logged;
    }
    const char* env = std::getenv("ZANDOR_OPEN_COMMAND");
    // An empty variable counts as unset. The value is one program name, not a command line, so
    // options written after it would be taken as part of the name.
    const std::string program = env && *env ? env : "xdg-open";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number instead of setting errno. Zero
    // says only that the opener started; its exit status is collected below but not examined.
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        LogWarning("cannot open '" + address + "': " + program + " did not start");
        return Result::Failed;
    }
    // Reap the opener when it ends so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    LogInfo("opened " + address);
    return Result::Opened;
}

}  // namespace platform::device
