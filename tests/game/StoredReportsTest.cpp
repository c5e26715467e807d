#include "../TextFile.h"
#include "platform/native/FileResources.h"
#include "sim/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace orchard {
namespace {

namespace fs = std::filesystem;

// Scenarios (NAME.scenario.json) and bot runs (NAME.play, the play command's options) with the
// reports they gave when they were stored (NAME.report.json). They play the levels kept beside
// them, so a change to the shipped levels leaves them as they are: only a change to how the game
// runs can make them differ.
const fs::path storedFolder =
    fs::path(ORCHARD_SOURCE_ASSETS).parent_path() / "tests" / "scenarios" / "identity";

using orchard::testing::readText;

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::vector<fs::path> storedRuns() {
    std::vector<fs::path> runs;
    for (const fs::directory_entry& entry : fs::directory_iterator(storedFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".scenario.json") || name.ends_with(".play")) {
            runs.push_back(entry.path());
        }
    }
    std::sort(runs.begin(), runs.end());
    return runs;
}

std::string baseName(const fs::path& run) {
    const std::string name = run.filename().string();
    return name.substr(0, name.find('.'));
}

// What the simulator prints for a scenario, or the JSON file the play command writes.
std::string reportOf(const fs::path& run) {
    if (run.extension() != ".play") {
        const CommandOutput output = scenarioCommand(readText(run));
        EXPECT_EQ(output.status, 0) << output.err;
        return output.out;
    }
    const std::string json = ::testing::TempDir() + "orchard-stored-" + baseName(run) + ".json";
    std::vector<std::string> args = wordsOf(readText(run));
    args.insert(args.end(), {"--json", json});
    const CommandOutput output = playCommand(args);
    EXPECT_EQ(output.status, 0) << output.err;
    return readText(json);
}

class StoredReports : public ::testing::TestWithParam<fs::path> {
protected:
    void SetUp() override { setenv("ORCHARD_ASSETS_DIR", (storedFolder / "assets").c_str(), 1); }
    void TearDown() override { unsetenv("ORCHARD_ASSETS_DIR"); }
};

TEST_P(StoredReports, PlayToTheSameReportByteForByte) {
    const fs::path run = GetParam();
    const std::string stored = readText(storedFolder / (baseName(run) + ".report.json"));
    ASSERT_FALSE(stored.empty()) << "no stored report for " << run.filename();
    EXPECT_TRUE(reportOf(run) == stored) << run.filename() << " no longer gives its stored report";
}

std::string caseName(const ::testing::TestParamInfo<fs::path>& info) {
    std::string name = baseName(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Identity, StoredReports, ::testing::ValuesIn(storedRuns()), caseName);

} // namespace
} // namespace orchard
