#pragma once

namespace orchard {

class Engine;
class InputMapper;

// Plays the level by itself for demos and screenshots: whenever the board has settled it drags
// one piece onto a neighbour that makes a line, through the same input a player uses. It closes
// a lesson that stands over the board first.
class AutoPlayer {
public:
    AutoPlayer(Engine& engine, InputMapper& input) : engine(engine), input(input) {}
    void step();

private:
    bool closeLesson();

    Engine& engine;
    InputMapper& input;
    int waitFrames = 30;
};

} // namespace orchard
