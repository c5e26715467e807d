#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace orchard {

class Log;

// Field values for the components of a scene, by component kind and field name, applied as the
// scene is built (before anything comes to life). Used by level designers' scenarios and tests.
class SceneSettings {
public:
    SceneSettings() = default;
    explicit SceneSettings(nlohmann::json values) : values(std::move(values)) {}

    // With presentation the level has its sounds and board effects; without, only the rules play,
    // as the simulator runs them. The rules play the same either way.
    SceneSettings& presenting(bool on) {
        presentation = on;
        return *this;
    }
    bool withPresentation() const { return presentation; }

    // The lessons of the first levels stand over the board until closed; the simulator's player
    // knows the game already, so only the window asks for them.
    SceneSettings& teaching(bool on) {
        lessons = on;
        return *this;
    }
    bool withLessons() const { return lessons; }

    // Sets the fields this kind has settings for; returns the first error, empty on success.
    template <class T> std::string apply(const std::string& kind, T& component) const;

    // An error for a kind or field name the scene does not know or a value of the wrong type;
    // empty when every setting can be applied.
    std::string check() const;

private:
    nlohmann::json values = nlohmann::json::object();
    bool presentation = true;
    bool lessons = false;
};

} // namespace orchard
