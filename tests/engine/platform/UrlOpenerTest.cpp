/*
 * Checks how addresses are filtered and then handed to an external program. One table covers the
 * filter alone; the other tests go through OpenURL, with either a hook that takes the place of the
 * launch or a substitute handler program. Both setters return the previous value, which the tests
 * put back after the call.
 */
#include "Orvana/Platform/UrlOpener.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Orvana::Platform;
using Orvana::Testing::PlatformLogCapture;
using Orvana::Testing::ReadText;
using Orvana::Testing::TempFolder;
using Orvana::Testing::WriteText;

namespace {

TEST(UrlOpener, OnlyWebAndMailAddressesAreAllowed) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/guide.pdf", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/A", true},
        {"mailto:teacher@example.org?subject=Hi", true},
        {"https://example.org/a file with spaces.pdf", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"mailto:", false},
        {"", false},
        {" https://example.org", false},
        {"https://example.org\n--version", false},
        {"https://example.org\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlOpener::IsAllowedAddress(c.address), c.allowed) << c.address;
}

TEST(UrlOpener, RefusedAddressIsReportedAndNothingRuns) {
    int calls = 0;
    auto previous = UrlOpener::SetHook([&](const std::string&) {
        ++calls;
        return OpenUrlResult{true, {}};
    });
    PlatformLogCapture log;
    const OpenUrlResult result = UrlOpener::OpenURL("file:///home/student/.ssh/id_rsa");
    // The hook refers to the local counter, so it has to be removed before this function returns.
    UrlOpener::SetHook(std::move(previous));
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(ELogLevel::Warning, "refused"), 1);
}

// The real spawning path, with a stand-in for xdg-open that records its arguments. Shell
// metacharacters in the address must arrive verbatim in one argument and never run.
TEST(UrlOpener, AddressReachesTheHandlerAsOneArgument) {
    TempFolder folder;
    const auto script = folder / "fake-opener";
    const auto record = folder / "argv";
    const auto marker = folder / "injected";
    // The script prints the argument count, then each argument followed by a bar. It writes under
    // a .tmp name and renames at the end, so the record appears only once it is complete and the
    // wait loop cannot read half of it.
    WriteText(script,
              "#!/bin/sh\n"
              "out=\"$ORVANA_TEST_OPENER_OUT\"\n"
              "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s|' \"$a\"; done; } > \"$out.tmp\"\n"
              "mv \"$out.tmp\" \"$out\"\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The record path travels through the environment, which leaves the address as the only
    // argument.
    setenv("ORVANA_TEST_OPENER_OUT", record.c_str(), 1);
    auto previousProgram = UrlOpener::SetHandlerProgram(script.string());

    const std::string address =
        "https://example.org/a b?q=1;touch " + marker.string() + "&x=$(touch " + marker.string() + ")'\"`id`";
    const OpenUrlResult result = UrlOpener::OpenURL(address);
    ASSERT_TRUE(result.Ok) << result.Error;
    // The handler runs on its own; wait for it to finish writing.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    UrlOpener::SetHandlerProgram(previousProgram);

    // Fails here if about five seconds, 500 waits of 10 ms, passed without a record.
    ASSERT_TRUE(std::filesystem::exists(record));
    EXPECT_EQ(ReadText(record), "1\n" + address + "|");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(UrlOpener, MissingHandlerIsAnError) {
    auto previous = UrlOpener::SetHandlerProgram("/nonexistent/orvana-opener");
    PlatformLogCapture log;
    const OpenUrlResult result = UrlOpener::OpenURL("https://example.org");
    UrlOpener::SetHandlerProgram(previous);
    EXPECT_FALSE(result.Ok);
    // The error has to name the program, so a wrong handler setting can be recognised from the
    // message.
    EXPECT_NE(result.Error.find("/nonexistent/orvana-opener"), std::string::npos);
    EXPECT_EQ(log.Count(ELogLevel::Error, "not opened"), 1);
}

} // namespace
