#pragma once

#include "meta/MoreGame.h"
#include "meta/StoreLinks.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

#include <string>
#include <vector>

namespace orchard {

// The more-games layer: an entry for each other game of the developer, with its icon and name,
// opening that game's store page. The list has no source yet, so the layer opens empty.
class LayerMoreGame : public Component {
public:
    // The layer shown over the map, where the entries go, and the template of one entry: child 0
    // the icon, child 1 the name.
    Weak<GameObject> layer;
    Weak<GameObject> Content;
    std::string ItemMoregame = "Prefabs/MoreGame/ItemMoregame";
    std::string ownPackage = StoreLinks::ownPackage;
    std::string detailsPagePrefix = StoreLinks::detailsPagePrefix;
    std::string developerPageUrl = StoreLinks::developerPageUrl;

    std::vector<moregame> _moregame;
    std::vector<Weak<GameObject>> listItem;
    // The entry whose icon comes next.
    int count = 0;

    void start() override;
    void BindingData();
    void RemoveData();
    // The more-games button: shows the layer with its list and opens the developer's page.
    void openLayer();
    // The layer's close button.
    void closeLayer();

private:
    bool isOwnGame(const moregame& game) const { return game.Package == ownPackage; }
    void addEntry(const moregame& game);
    void openGamePage(const std::string& package);
    void clickSound();
    Routine LoadIcons();
};

} // namespace orchard
