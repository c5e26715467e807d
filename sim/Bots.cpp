/*
 * Ties the bot names a caller can ask for to the classes that play them; the list and the branches
 * of makeBot are kept in step by hand, and an unknown name gives null.
 */
#include "sim/Bot.h"
#include "sim/GreedyBot.h"
#include "sim/LookaheadBot.h"
#include "sim/RandomBot.h"

namespace orchard {

const std::vector<std::string>& botNames() {
    static const std::vector<std::string> names{"random", "greedy", "lookahead"};
    return names;
}

std::unique_ptr<Bot> makeBot(const std::string& name, const GameSetup& setup) {
    if (name == "random") {
        return std::make_unique<RandomBot>(setup.seed);
    }
    if (name == "greedy") {
        return std::make_unique<GreedyBot>();
    }
    if (name == "lookahead") {
        return std::make_unique<LookaheadBot>(setup);
    }
    return nullptr;
}

} // namespace orchard
