#pragma once

namespace orchard {

class LayerSpinControll;
class Scene;
class Templates;

// The lucky spin layer "Prefabs/Spin/LayerSpin".
void registerSpinTemplates(Templates& templates);

// Opens a new lucky spin layer over the scene; null (with a log line) without its template. Its
// coin button leaves for the shop's coin page.
LayerSpinControll* openLuckySpin(Scene& scene);

} // namespace orchard
