#pragma once
// Master archives built in a test: a document from a few tables, scrambled and zipped the
// way the publisher does it.

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "master/MasterScramble.h"
#include "master/VelParseManager.h"
#include "platform/assets/ZipArchive.h"

namespace quill::testing {

using OrderedJson = nlohmann::ordered_json;

// One table as the document carries it: names, attributes, then rows (member names "c0",
// "c1", ... since only the order counts).
inline OrderedJson MasterTable(const std::vector<std::string>& names, const std::vector<std::string>& attributes,
                               const std::vector<std::vector<OrderedJson>>& rows) {
    const auto object = [](const auto& values) {
        OrderedJson o = OrderedJson::object();
        for (size_t i = 0; i < values.size(); ++i) o[std::string(1, 'c').append(std::to_string(i))] = values[i];
        return o;
    };
    OrderedJson table = OrderedJson::array({object(names), object(attributes)});
    for (const auto& row : rows) table.push_back(object(row));
    return table;
}

// {"gameMaster": {name: table, ...}} in the order given.
inline std::string MasterDocument(const std::vector<std::pair<std::string, OrderedJson>>& tables) {
    OrderedJson gameMaster = OrderedJson::object();
    for (const auto& [name, table] : tables) gameMaster[name] = table;
    return OrderedJson{{"gameMaster", gameMaster}}.dump();
}

// The archive bytes the game downloads for a document text.
inline std::vector<uint8_t> ScrambledArchive(const std::string& document, uint8_t key) {
    return ZipSingleEntry("master.json", XorUtf16CodeUnits(document, key).value()).value();
}

// Ticks the parse manager until it has called back (bounded, so a hang fails the test).
inline void TickUntilIdle(VelParseManager& manager) {
    for (int i = 0; i < 10'000'000 && manager.IsRunning(); ++i) {
        manager.Tick();
        std::this_thread::yield();
    }
}

}  // namespace quill::testing
