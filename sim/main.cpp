/*
 * Turns the command line into one simulator command and its result into output streams and an exit
 * status. Help is answered first; otherwise the first argument picks the command, which gets
 * either its remaining arguments or the text of one input file. Commands hand back their output,
 * error text and status instead of printing, so main alone writes them out.
 */
#include "sim/Commands.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The figures in brackets are defaults repeated by hand. The soak's 4800 drags and 600 seconds
// have to match SoakOptions, so change both together.
void printHelp() {
    std::puts("orchard-sim - plays Orchard levels without a window\n"
              "\n"
              "Usage:\n"
              "  orchard-sim scenario FILE   play the scenario in FILE (- for standard input) and\n"
              "                              print a JSON report on standard output\n"
              "  orchard-sim replay FILE     play a level recorded by the game again and print its\n"
              "                              report; says where it first differs from the recording\n"
              "  orchard-sim soak --level N --seed S [--drags K] [--until T]\n"
              "                              play level N from seed S with K random drags (4800)\n"
              "                              within T seconds (600) and print a one-line summary\n"
              "  orchard-sim play --level N|--all [--games K] [--bot NAME] [--jobs J] [--seed S]\n"
              "                   [--json FILE]\n"
              "                              play K games (100) of level N, or of every shipped level,\n"
              "                              from seeds S, S+1, ... (1) with the bot random, greedy\n"
              "                              (the default) or lookahead over J processes (1), and\n"
              "                              print each level's win rate, stars, moves left, scores\n"
              "                              and why games were lost; FILE gets the JSON and FILE.svg\n"
              "                              its chart\n"
              "  orchard-sim levels [--games K]\n"
              "                              check that every shipped level loads and that the greedy\n"
              "                              bot wins it in one of K seeds (50)\n"
              "  orchard-sim --help          show this text\n"
              "\n"
              "The simulator steps the game on its virtual clock, so a scenario with the same seed\n"
              "gives the same report on every machine.\n"
              "\n"
              "Exit status: 0 with a report; 2 for a scenario or options that cannot be read (the\n"
              "reason goes to standard error); 3 when the game refuses the level (the report's log\n"
              "says why); 4 when a soaked level never ended, its end disagrees with itself, or a frame\n"
              "left its board breaking one of the board's rules (the line names frame, cell and rule).\n"
              "replay exits with 3 when the level file is not the one recorded and 4 when the game\n"
              "differs from its recording. play exits with 1 when its games could not be played or its\n"
              "files written; levels with 3 when the game refuses a level and 4 when the greedy bot won\n"
              "a level in none of its seeds.");
}

// Gives false only when a named file cannot be opened, and then leaves `text` as it was. An empty
// file or empty standard input counts as read and gives an empty string.
bool readAll(const char* path, std::string& text) {
    std::ostringstream contents;
    if (std::strcmp(path, "-") == 0) {
        contents << std::cin.rdbuf();
    } else {
        // Binary mode keeps the bytes as they are stored, with no translation of line ends.
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return false;
        }
        contents << file.rdbuf();
    }
    text = contents.str();
    return true;
}

// Matches the commands that take options first, since their argument count varies, and then the
// two that take exactly one file.
orchard::CommandOutput run(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "soak") == 0) {
        // With argc at least 2, argv + 2 is at most argv + argc, so a bare `soak` passes an empty
        // list and leaves the complaint about missing options to the command.
        return orchard::soakCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc >= 2 && std::strcmp(argv[1], "play") == 0) {
        return orchard::playCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    if (argc >= 2 && std::strcmp(argv[1], "levels") == 0) {
        return orchard::levelsCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    const bool replay = argc == 3 && std::strcmp(argv[1], "replay") == 0;
    // Both file commands need argc to be exactly 3: program, command and file. A missing file
    // name, an extra argument or an unknown command all end in the usage error with status 2.
    if (!replay && (argc != 3 || std::strcmp(argv[1], "scenario") != 0)) {
        return {2,
                {},
                "orchard-sim: expected `scenario FILE`, `replay FILE`, `soak ...`, `play ...` or `levels` "
                "(try --help)\n"};
    }
    std::string text;
    if (!readAll(argv[2], text)) {
        return {2, {}, std::string("orchard-sim: cannot read ") + argv[2] + "\n"};
    }
    return replay ? orchard::replayCommand(text) : orchard::scenarioCommand(text);
}

} // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the first argument; after a command name, `--help` is passed on
    // as one of that command's arguments.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    const orchard::CommandOutput output = run(argc, argv);
    // The flush sends the report out before any error text, which keeps the two in order when both
    // streams go to the same terminal.
    std::cout << output.out << std::flush;
    std::cerr << output.err;
    return output.status;
}
