/*
 * Draws one interval per worm at the start, then replays the idle animation at that pace, looking
 * the animator up anew each round.
 */
#include "extras/GP_BugScripts.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

namespace orchard {

void GP_BugScripts::start() {
    s = engine().random().range(5, 10);
    startRoutine("idle", idle());
}

Routine GP_BugScripts::idle() {
    while (true) {
        if (auto* animator = gameObject().getComponent<Animator>()) {
            animator->setTrigger(idleTrigger);
            animator->play(idleTrigger);
        }
        co_await wait(s);
    }
}

} // namespace orchard
