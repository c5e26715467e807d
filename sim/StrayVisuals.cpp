/*
 * Finds renderers in the active scene that have stayed wholly outside the camera's view for too
 * long. A check compares bounding boxes with the view, carries over the time each stray was first
 * seen outside, and describes the first one past the limit. Those times live between calls, so one
 * object has to follow the whole run.
 */
#include "sim/StrayVisuals.h"

#include "platform/Engine.h"
#include "platform/Visuals.h"

#include <cmath>
#include <sstream>

namespace orchard {

namespace {

struct View {
    float left, right, bottom, top;
};

View viewOf(Engine& engine) {
    Camera* camera = engine.mainCamera();
    const Vec3 centre = camera ? camera->transform().position() : Vec3{};
    const float halfHeight = camera ? camera->orthographicSize : 8.f;
    // The width follows the screen's shape: a half height of 8 on a 540 by 960 screen gives 8 *
    // 540 / 960 = 4.5.
    const float halfWidth = halfHeight * engine.screen().width / engine.screen().height;
    return {centre.x - halfWidth, centre.x + halfWidth, centre.y - halfHeight, centre.y + halfHeight};
}

bool whollyOutside(const Bounds& box, const View& view) {
    const float halfWidth = box.size.x * 0.5f;
    const float halfHeight = box.size.y * 0.5f;
    // The comparisons are strict, so a box that just touches an edge still counts as on the
    // screen.
    return box.center.x + halfWidth < view.left || box.center.x - halfWidth > view.right ||
           box.center.y + halfHeight < view.bottom || box.center.y - halfHeight > view.top;
}

std::string describe(const Renderer& renderer, double seconds) {
    const Vec3 at = renderer.transform().position();
    std::ostringstream text;
    text.precision(3);
    text << '"' << renderer.gameObject().name << "\" has been off the screen for " << seconds << " s at ("
         << at.x << ", " << at.y << ")";
    return text.str();
}

} // namespace

std::string StrayVisuals::check(Engine& engine) {
    const View view = viewOf(engine);
    const double now = engine.clock().time();
    std::map<Key, double> stillOff;
    std::string problem;
    for (const Renderer* renderer : engine.activeScene().findComponents<Renderer>()) {
        const TextMesh* text = dynamic_cast<const TextMesh*>(renderer);
        // A renderer skipped here is left out of stillOff, so its wait starts again from zero if
        // it strays later.
        if (!renderer->enabled() || (text && text->onCanvas) || !whollyOutside(renderer->bounds(), view)) {
            continue;
        }
        const Key key{renderer->gameObject().id(), renderer};
        const auto seen = offSince.find(key);
        const double since = seen == offSince.end() ? now : seen->second;
        stillOff.emplace(key, since);
        // With a limit of 5, one first seen outside at 10.0 s is reported after 15.0 s, not at it.
        // The loop runs on after a report so that the other strays keep their start times.
        if (problem.empty() && now - since > longestOffScreen) {
            problem = describe(*renderer, now - since);
        }
    }
    offSince = std::move(stillOff);
    return problem;
}

} // namespace orchard
