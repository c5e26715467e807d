#include "fuzz/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace orchard;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Inputs that once crashed, hung or broke a sanitizer rule, each named after the reader it went
// through: every one must now be read (or refused) and played through to its end.
TEST(FuzzRegression, EveryInputThatOnceFailedIsHandled) {
    const fs::path kept = fs::path(ORCHARD_SOURCE_ASSETS).parent_path() / "tests" / "fuzz-regressions";
    ASSERT_TRUE(fs::is_directory(kept)) << kept;
    for (const auto& entry : fs::directory_iterator(kept)) {
        const std::string name = entry.path().filename().string();
        const std::string text = contentsOf(entry.path());
        if (name.starts_with("scenario-") || name.starts_with("played-level-")) {
            const ScenarioOutcome outcome = fuzzing::playScenarioBriefly(text);
            EXPECT_NE(outcome.status, ScenarioOutcome::Status::unreadable) << name << ": " << outcome.error;
        } else if (name.starts_with("level-file-")) {
            fuzzing::checkLevelFile(text);
        } else if (name.starts_with("data-map-")) {
            fuzzing::readDataMap(text);
        } else {
            ADD_FAILURE() << name << " does not say which reader it goes through";
        }
    }
}

} // namespace
