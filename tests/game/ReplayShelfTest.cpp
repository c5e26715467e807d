#include "sim/ReplayShelf.h"
#include "../TextFile.h"
#include "platform/Log.h"
#include "sim/Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace orchard;

namespace {

namespace fs = std::filesystem;

using orchard::testing::readText;

struct ShelfFolder {
    ShelfFolder() {
        char pattern[] = "/tmp/orchard-replay-shelf-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~ShelfFolder() { fs::remove_all(path); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path path;
};

// The kept recording of a whole level, with inputs of every kind, views, marks and its end.
Replay keptRecording() {
    const fs::path kept = fs::path(ORCHARD_SOURCE_ASSETS).parent_path() / "tests" / "replays";
    Replay replay;
    EXPECT_EQ(readReplay(readText(kept / "level1-greedy-won.json"), replay), "");
    return replay;
}

// Each recording is written by the shelf's own thread while the game plays on; what lands is the
// recording the game handed over, number for number, only the newest stay, and the part of one
// left by a game killed while writing it goes.
TEST(ReplayShelf, RecordingsWrittenAwayFromTheFrameReadBackIdentical) {
    const Replay recorded = keptRecording();
    ASSERT_FALSE(recorded.inputs.empty());
    ShelfFolder folder;
    LogCapture log;
    Log shelfLog(log.sink());
    std::ofstream(folder.path / "20261223-235959-level1.json.part") << "{\"level\": 1, \"inp";
    ReplayShelf shelf(folder.path.string(), shelfLog, 3);
    for (const char* stem : {"20261224-000001-level1", "20261224-000002-level1", "20261224-000003-level1",
                             "20261224-000004-level1"}) {
        shelf.put(recorded, stem);
    }
    const fs::path written = shelf.lastWritten();
    EXPECT_EQ(written, folder.path / "20261224-000004-level1.json");
    Replay readBack;
    ASSERT_EQ(readReplay(readText(written), readBack), "");
    EXPECT_EQ(replayJson(readBack), replayJson(recorded));
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"20261224-000002-level1.json", "20261224-000003-level1.json",
                                        "20261224-000004-level1.json"}));
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

} // namespace
