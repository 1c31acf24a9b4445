/*
 * Checks which addresses may be handed to an outside program and which result Open() gives for
 * each outcome. One test runs a table through the check alone; the other goes through Open() with
 * the opener command replaced by way of the environment. That variable and the launching switch
 * hold for the whole process, so the test ends with launching on and the variable unset.
 */
#include "platform/device/AddressOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>

using platform::device::AddressOpener;

TEST(AddressOpener, OpensOnlyWebStoreAndMailAddresses) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // Upper case in the scheme makes no difference to HTTPS, while a space or line break refuses
    // an otherwise good address.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.orvik.zandor", true},
        {"http://127.0.0.1:8080/promotion/click?a=1", true},
        {"market://details?id=com.orvik.zandor", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"HTTPS://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"https:example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AddressOpener::IsAllowed(c.address), c.allowed) << c.address;
}

TEST(AddressOpener, RefusedAddressesNeverReachTheOpener) {
    // A real opener that succeeds, so a refusal can only come from the check.
    setenv("ZANDOR_OPEN_COMMAND", "true", 1);
    AddressOpener::SetLaunching(true);
    EXPECT_EQ(AddressOpener::Open("file:///etc/passwd"), AddressOpener::Result::Refused);
    EXPECT_EQ(AddressOpener::Open("javascript:alert(1)"), AddressOpener::Result::Refused);
    EXPECT_EQ(AddressOpener::Open("https://example.com/?q=a;rm%20-rf"), AddressOpener::Result::Opened);
    setenv("ZANDOR_OPEN_COMMAND", "/nonexistent/opener", 1);
    EXPECT_EQ(AddressOpener::Open("https://example.com"), AddressOpener::Result::Failed);
    AddressOpener::SetLaunching(false);
    // The opener still names a missing program, so Logged instead of Failed shows that it was not
    // started.
    EXPECT_EQ(AddressOpener::Open("https://example.com"), AddressOpener::Result::Logged);
    AddressOpener::SetLaunching(true);
    unsetenv("ZANDOR_OPEN_COMMAND");
}
