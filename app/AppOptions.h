#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orchard {

struct AppOptions {
    std::optional<int> level;
    // The scene to start in; empty starts at the main menu, or in the level when one is given.
    std::string scene;
    std::optional<unsigned long long> seed;
    std::string screenshot;
    int frames = -1;
    int width = 540;
    int height = 960;
    // Given with --size; otherwise the window takes its size from the display.
    bool sizeChosen = false;
    bool autoplay = false;
    // Opens the shop over the first scene: "items", "coins", or an item whose purchase popup opens.
    std::string shop;
    // Opens the lucky spin over the first scene.
    bool spin = false;
    // With a screenshot: objects to tap by name, in order, once the level has started.
    std::vector<std::string> taps;
    // A recorded level to show in place of the player's game.
    std::string replay;
    bool help = false;
    std::string error;
    // Everything as given, for the data-folder lookup.
    std::vector<std::string> args;
};

AppOptions parseAppOptions(int argc, char** argv);
const char* appUsage();

} // namespace orchard
