/*
 * Checks how resource names become files, first over a source held in memory and then over a real
 * folder. Callers give a path without its extension: text comes back as contents, and a sprite as
 * the full path that was found. A path is judged for safety before it is looked up, and both a
 * refusal and a miss give nullopt and one log line. The tests read those lines through a capturing
 * sink, so the exact wording of the misses is part of what they hold fixed.
 */
#include "platform/Resources.h"
#include "platform/native/FileResources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace orchard;

namespace {

// The order of the members matters: the log takes its sink from the capture, and the resources
// take the log, so each has to be built after the one it uses.
struct ResourcesTest : ::testing::Test {
    LogCapture capture;
    Log log{capture.sink()};
    Resources resources{log, makeSource()};

    // Static because it runs while the fixture's members are still being initialised, and so must
    // not depend on them.
    static std::unique_ptr<ResourceSource> makeSource() {
        auto source = std::make_unique<MemoryResourceSource>();
        source->add("Level/Level3.json", "{\"score1\":10}");
        source->add("Texts/credits.txt", "thanks");
        source->add("Prefabs/Fruit/apple.svg", "<svg/>");
        source->add("Prefabs/Fruit/pear.png", "png");
        return source;
    }
};

} // namespace

TEST_F(ResourcesTest, TextAndSpritePathsFindTheirFiles) {
    EXPECT_EQ(resources.loadText("Level/Level3"), "{\"score1\":10}");
    EXPECT_EQ(resources.loadText("Texts/credits"), "thanks");
    EXPECT_EQ(resources.findSprite("Prefabs/Fruit/apple"), "Prefabs/Fruit/apple.svg");
    EXPECT_EQ(resources.findSprite("Prefabs/Fruit/pear"), "Prefabs/Fruit/pear.png");
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(ResourcesTest, MissingResourcesLogAndGiveNothing) {
    EXPECT_EQ(resources.loadText("Level/Level99"), std::nullopt);
    EXPECT_EQ(resources.findSprite("Prefabs/Fruit/kiwi"), std::nullopt);
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"Text resource not found: Level/Level99",
                                                       "Sprite not found: Prefabs/Fruit/kiwi"}));
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheAssetsFolderAreRefused) {
    using namespace std::string_literals;
    // The s suffix keeps the whole literal, including the NUL and what follows it. A plain C
    // string would end at Level1 and pass as a safe path.
    const std::string refused[] = {"../secret",
                                   "Level/../../etc/passwd",
                                   "/etc/passwd",
                                   "Level\\..\\x",
                                   "C:/Windows/win",
                                   "Level/Level1\0.json"s,
                                   "",
                                   "Level//Level1",
                                   "./Level/Level1",
                                   "Level/.."};
    for (const std::string& path : refused) {
        // Cleared for each path, so that the count below belongs to this path alone.
        capture.lines.clear();
        EXPECT_FALSE(Resources::isSafePath(path)) << path;
        EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
        ASSERT_EQ(capture.lines.size(), 1u) << path;
        EXPECT_NE(capture.lines[0].find("Refused resource path"), std::string::npos);
        EXPECT_EQ(capture.lines[0].find('\0'), std::string::npos) << "the log line never carries a NUL";
    }
    // Two dots are refused only as a whole segment, so a..b passes, as do spaces inside a name.
    for (const char* path :
         {"Level/Level3", "Prefabs/Fruit/apple_h", "Textures/GameMap/item shop/bua", "a..b"}) {
        EXPECT_TRUE(Resources::isSafePath(path)) << path;
    }
}

TEST(FileResourcesTest, ReadsFilesUnderItsFolderOnly) {
    // A writable array, because mkdtemp puts the name it chose in place of the X characters.
    char folder[] = "/tmp/orchard-assets-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string root = folder;
    ASSERT_EQ(mkdir((root + "/Level").c_str(), 0700), 0);
    // The temporary stream closes at the end of this statement, so the contents are on file before
    // anything reads them.
    std::ofstream(root + "/Level/Level1.json") << "{}";
    LogCapture capture;
    Log log{capture.sink()};
    Resources resources{log, std::make_unique<FileResourceSource>(root)};
    EXPECT_EQ(resources.loadText("Level/Level1"), "{}");
    EXPECT_EQ(resources.loadText("Level"), std::nullopt) << "a folder is not a resource";
    // Removed from the inside out, since rmdir takes only empty folders.
    std::remove((root + "/Level/Level1.json").c_str());
    rmdir((root + "/Level").c_str());
    rmdir(root.c_str());
}
