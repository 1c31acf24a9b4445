#pragma once
// Opens an address in the browser, the store or the mail composer. Addresses come from outside (the
// settings document, the promotion list), so only http, https, market and mailto addresses are opened,
// handed to the desktop's opener as one argument (no shell ever sees them); anything else is refused
// with a log line.
//
// The opener program is $ZANDOR_OPEN_COMMAND, else xdg-open. Headless runs open nothing and only log.

#include <string>

namespace platform::device {

class AddressOpener {
  public:
    enum class Result { Opened, Logged, Refused, Failed };

    static Result Open(const std::string& address);
    // Whether the address is one we open: an allowed scheme, no blanks or control characters.
    static bool IsAllowed(const std::string& address);

    // Off: addresses that pass are logged instead of opened (headless runs, tests).
    static void SetLaunching(bool launch);
    static bool launching();
};

}  // namespace platform::device
