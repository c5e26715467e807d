#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orchard;

namespace {

AppOptions parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "orchard");
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    return parseAppOptions(static_cast<int>(argv.size()), argv.data());
}

// A number past the int range would wrap round into it as it is narrowed (4294967298 became level
// 2): each number is refused outside what the game can use, before it is narrowed.
TEST(AppOptions, ANumberPastWhatTheGameUsesIsRefusedRatherThanWrapped) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    const Case cases[] = {
        {{"--level", "60"}, true},
        {{"--level", "9999"}, true},
        {{"--level", "10000"}, false},
        {{"--level", "4294967298"}, false},
        {{"--frames", "4294967297"}, false},
        {{"--size", "1080x1920"}, true},
        {{"--size", "4294967360x1000"}, false},
        {{"--size", "1000x-4294966296"}, false},
        {{"--size", "8193x1000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const AppOptions options = parsed(c.args);
        EXPECT_EQ(options.error.empty(), c.accepted) << options.error;
    }
    EXPECT_EQ(parsed({"--level", "9999"}).level, 9999);
    EXPECT_EQ(parsed({"--size", "1080x1920"}).width, 1080);
    EXPECT_EQ(parsed({"--size", "1080x1920"}).height, 1920);
}

} // namespace
