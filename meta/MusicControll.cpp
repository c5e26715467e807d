#include "meta/MusicControll.h"

#include "platform/Engine.h"

namespace orchard {

Weak<MusicControll>& MusicControll::current(Engine& engine) {
    return engine.context<Current>().player;
}

MusicControll& MusicControll::instance(Scene& scene) {
    if (MusicControll* existing = musicControll(scene.engine())) {
        return *existing;
    }
    GameObject& object = scene.createObject("MusicControll");
    object.tag = "music";
    return object.addComponent<MusicControll>();
}

// The first player of a game stays for the whole game; any later copy removes itself at once.
void MusicControll::awake() {
    MusicControll* existing = musicControll(engine());
    if (!existing) {
        current(engine()) = weakOf(*this);
    } else if (existing != this) {
        scene().destroy(gameObject());
        return;
    }
    if (firstTime) {
        firstTime = false;
        engine().keepAcrossLoads(gameObject());
    }
}

void MusicControll::MakeSound(const std::string& clip) {
    if (!clip.empty() && isSoundOn) {
        engine().sound().playOnce(clip);
    }
}

} // namespace orchard
