/*
 * Checks and applies JSON values to scene components, looked up by component kind and then by
 * field name. check() tries each kind's fields on a throwaway component, while apply() writes one
 * kind's fields to the live component it is given. An empty string means success in both. A
 * misspelt kind is reported by check() alone, since apply() merely finds nothing under the name it
 * was asked for.
 */
#include "scenes/SceneSettings.h"

#include "effects/VisualManager.h"
#include "engine/GameManager.h"
#include "engine/NormalPiece.h"
#include "level/WinningConditions.h"
#include "pieces/SpecialKinds.h"
#include "platform/JsonMapper.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace orchard {

namespace {

// Checks one kind's settings on a fresh component: names it does not have, values of the wrong type.
template <class T> std::string checkOn(const nlohmann::json& fields) {
    T probe;
    const std::vector<std::string> names = fieldNames(probe);
    // Names are compared first, so a misspelt field is reported by name before any value is tried.
    for (const auto& [name, value] : fields.items()) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            return "unknown setting " + name;
        }
    }
    return applyJson(fields, probe);
}

// Built on the first call. A kind needs an entry here to pass check(), whatever apply() accepts.
const std::map<std::string, std::function<std::string(const nlohmann::json&)>>& settableKinds() {
    static const std::map<std::string, std::function<std::string(const nlohmann::json&)>> kinds = {
        {"GameManager", checkOn<GameManager>},
        {"WinningConditions", checkOn<WinningConditions>},
        {"VisualManager", checkOn<VisualManager>},
        {"NormalPiece", checkOn<NormalPiece>},
        {"HorizontalPiece", checkOn<HorizontalPiece>},
        {"VerticalPiece", checkOn<VerticalPiece>},
        {"BombPiece", checkOn<BombPiece>},
        {"SpecialFive", checkOn<SpecialFive>},
        {"SpecialSix", checkOn<SpecialSix>},
        {"TreasurePiece", checkOn<TreasurePiece>},
    };
    return kinds;
}

} // namespace

std::string SceneSettings::check() const {
    if (!values.is_object()) {
        return "settings must be an object of component kinds";
    }
    for (const auto& [kind, fields] : values.items()) {
        auto known = settableKinds().find(kind);
        if (known == settableKinds().end()) {
            return "unknown component kind \"" + kind + "\" in settings";
        }
        if (!fields.is_object()) {
            return "settings of " + kind + " must be an object";
        }
        if (std::string error = known->second(fields); !error.empty()) {
            return kind + ": " + error;
        }
    }
    return {};
}

// No entry for the kind counts as success and leaves the component as it was. An error "x" for
// BombPiece comes back as "BombPiece: x".
template <class T> std::string SceneSettings::apply(const std::string& kind, T& component) const {
    auto found = values.find(kind);
    if (found == values.end()) {
        return {};
    }
    std::string error = applyJson(*found, component);
    return error.empty() ? error : kind + ": " + error;
}

// The template's body is in this source file, so a component type used elsewhere needs its line
// here or the program will not link.
template std::string SceneSettings::apply(const std::string&, GameManager&) const;
template std::string SceneSettings::apply(const std::string&, WinningConditions&) const;
template std::string SceneSettings::apply(const std::string&, VisualManager&) const;
template std::string SceneSettings::apply(const std::string&, NormalPiece&) const;
template std::string SceneSettings::apply(const std::string&, PieceDefinition&) const;

} // namespace orchard
