#include <cstdio>
#include <cstring>

namespace {

void printHelp() {
    std::puts("orchard-sim - plays Orchard levels without a window\n"
              "\n"
              "Usage:\n"
              "  orchard-sim --help        show this text\n"
              "\n"
              "The simulator steps the game on its virtual clock, so a run with the same seed and\n"
              "input gives the same result on every machine.");
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    std::fputs("orchard-sim: nothing to do (try --help)\n", stderr);
    return 1;
}
