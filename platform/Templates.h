#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace orchard {

class GameObject;

// Object templates by resource path. A template fills in a fresh root object: its components,
// settings and children. Scenes instantiate them (Scene::instantiate).
class Templates {
public:
    using Factory = std::function<void(GameObject& root)>;

    void add(std::string path, Factory factory) { factories[std::move(path)] = std::move(factory); }
    const Factory* find(std::string_view path) const {
        auto found = factories.find(path);
        return found == factories.end() ? nullptr : &found->second;
    }
    bool contains(std::string_view path) const { return find(path) != nullptr; }

private:
    std::map<std::string, Factory, std::less<>> factories;
};

} // namespace orchard
