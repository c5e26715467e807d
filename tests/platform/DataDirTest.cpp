/*
 * Checks how the data folder is chosen from the command line and the environment, and how the path
 * of the prefs file is built from that folder. Each row of a table pairs an argument list and a
 * set of variables with the expected folder. The variables reach resolveDataDir through a lookup
 * backed by the row's own map, so a row does not depend on the environment the tests run in.
 */
#include "platform/native/DataDir.h"

#include <gtest/gtest.h>

#include <map>

namespace orchard {
namespace {

struct DataDirCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string expected;
};

TEST(DataDirTest, ResolvesInOrderOfPrecedence) {
    // Sets every source at once, so a row using it shows which source wins and not merely which
    // one is present.
    const std::map<std::string, std::string> everything = {
        {"ORCHARD_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ada"}};
    const std::map<std::string, std::string> fromEnv = {{"ORCHARD_DATA_DIR", "/env"}};
    const DataDirCase cases[] = {
        {"flag beats everything", {"orchard", "--data-dir", "/flag"}, everything, "/flag"},
        {"flag with equals", {"orchard", "--data-dir=/equals"}, everything, "/equals"},
        {"last flag wins", {"--data-dir", "/first", "--data-dir=/second"}, everything, "/second"},
        {"flag without value", {"orchard", "--data-dir"}, fromEnv, "/env"},
        {"flag with empty value", {"--data-dir="}, fromEnv, "/env"},
        {"longer flag is another flag", {"--data-directory=/x", "--data-dirx"}, fromEnv, "/env"},
        {"orchard env beats xdg", {"orchard"}, everything, "/env"},
        {"xdg beats home", {}, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ada"}}, "/xdg/orchard"},
        {"xdg with trailing slash", {}, {{"XDG_DATA_HOME", "/xdg/"}}, "/xdg/orchard"},
        {"empty orchard env", {}, {{"ORCHARD_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/orchard"},
        {"relative xdg",
         {},
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ada"}},
         "/home/ada/.local/share/orchard"},
        {"home", {}, {{"HOME", "/home/ada"}}, "/home/ada/.local/share/orchard"},
        {"nothing set", {"orchard"}, {}, "orchard"},
    };
    for (const DataDirCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // An absent variable gives null while one set to nothing gives an empty string, and the
        // "empty orchard env" row expects the second to be passed over as well. The pointer stays
        // valid because the map outlives the call.
        EnvLookup env = [&](const char* name) -> const char* {
            auto found = testCase.env.find(name);
            return found == testCase.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(resolveDataDir(testCase.args, env), testCase.expected);
    }
}

TEST(DataDirTest, PrefsFileSitsInTheDataFolder) {
    EXPECT_EQ(prefsFilePath("/home/ada/.local/share/orchard"),
              "/home/ada/.local/share/orchard/prefs.sqlite3");
    // A slash already at the end must not be doubled.
    EXPECT_EQ(prefsFilePath("/data/"), "/data/prefs.sqlite3");
    EXPECT_EQ(prefsFilePath("saves"), "saves/prefs.sqlite3");
}

} // namespace
} // namespace orchard
