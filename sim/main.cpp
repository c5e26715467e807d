#include "sim/Scenario.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void printHelp() {
    std::puts("orchard-sim - plays Orchard levels without a window\n"
              "\n"
              "Usage:\n"
              "  orchard-sim scenario FILE   play the scenario in FILE (- for standard input) and\n"
              "                              print a JSON report on standard output\n"
              "  orchard-sim --help          show this text\n"
              "\n"
              "The simulator steps the game on its virtual clock, so a scenario with the same seed\n"
              "gives the same report on every machine.\n"
              "\n"
              "Exit status: 0 with a report; 2 for a scenario that cannot be read (the reason goes\n"
              "to standard error); 3 when the game refuses the level (the report's log says why).");
}

bool readAll(const char* path, std::string& text) {
    std::ostringstream contents;
    if (std::strcmp(path, "-") == 0) {
        contents << std::cin.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return false;
        }
        contents << file.rdbuf();
    }
    text = contents.str();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "scenario") != 0) {
        std::fputs("orchard-sim: expected `scenario FILE` (try --help)\n", stderr);
        return 2;
    }
    std::string text;
    if (!readAll(argv[2], text)) {
        std::fprintf(stderr, "orchard-sim: cannot read %s\n", argv[2]);
        return 2;
    }
    const orchard::ScenarioOutcome outcome = orchard::runScenarioText(text);
    if (outcome.status == orchard::ScenarioOutcome::Status::unreadable) {
        std::fprintf(stderr, "orchard-sim: %s\n", outcome.error.c_str());
        return 2;
    }
    std::cout << outcome.report.dump() << "\n";
    return static_cast<int>(outcome.status);
}
