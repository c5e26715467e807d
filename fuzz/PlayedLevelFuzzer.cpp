#include "fuzz/EdgeValues.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/HostileLevel.h"

#include <cstddef>
#include <cstdint>

// A hostile level file played for a few seconds of fuzzed drags, with the stored counts the
// boosters and baskets start from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using nlohmann::json;
    FuzzedDataProvider provider(data, size);
    orchard::fuzzing::EdgeValues edge(provider);
    json scenario = {{"level", orchard::fuzzing::hostileLevel(edge)}};
    scenario["seed"] = provider.ConsumeIntegral<uint32_t>();
    scenario["presentation"] = edge.chance(0.3f);
    json prefs = json::object();
    for (const char* key :
         {"totalgio", "totalbua", "totalbantay", "totalbinhthuoc", "totalbinhxit", "score"}) {
        if (edge.chance(0.2f)) {
            prefs[key] = edge.integer();
        }
    }
    scenario["prefs"] = prefs;
    scenario["actions"] = orchard::fuzzing::hostileActions(edge);
    scenario["until"] = orchard::fuzzing::briefPlay;
    orchard::fuzzing::playScenarioBriefly(orchard::fuzzing::scenarioText(scenario));
    return 0;
}
