#pragma once
// MasterLint: checks a set of master tables the way a designer needs them checked before they
// ship — not only that every cell fits its column (masterpack does that) but that the tables
// make a game: every stage's course exists and has room for its line-up, every NPC has its
// movement records, the name pool covers the largest round, every key the game reads is present,
// colour codes parse, half-time gimmick ids parse. The tables are read through the same column
// checks, storage rules and row conversions as the game's own load, so a row the game would
// drop is reported too.
//
//   LintMasterTables(tables, assets)   every problem, in table order
//   ReadMasterModel(tables, model)     the master lists the game would cache from the tables
//   LintMasterFolder(folder, assets)   the default tables and every environment overlay
//                                      (<folder>/env/<name>/) as the game would get them
//   RegistryLintAssets(registry)       course and template look-ups through the asset registry
//   LintProblem::Text()                "<table>, id <n>: <rule>: <what is wrong>"
//
// Course templates and other assets are looked up through MasterLintAssets, so the rules here
// need no asset loader and tests can hand in small fixtures.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "master/MasterTableFile.h"

namespace quill {

struct LintProblem {
    std::string table;   // the master table
    std::string row;     // "id 12" (the row's key); empty for a rule about the table as a whole
    std::string rule;    // the rule that failed, in a few words
    std::string detail;  // what is wrong

    std::string Text() const;
};

// What the lint needs to know of one course template.
struct CourseFacts {
    std::string error;              // empty when the template loaded; otherwise why not
    int chaserSpawnPoints = 0;      // objects tagged "ChaserSpawnPoint"
    int escaperSpawnPoints = 0;     // "EscaperSpawnPoint"
    int itemSpawnPoints = 0;        // "SpawnPoint"
    int keySpawnPoints = 0;         // "KeySpawnPoint"
    int halfTimePoints = 0;         // "HalfTimeGimmickPoint"
};

struct MasterLintAssets {
    // The facts of the course template named by a "parkour_stage" row's prefab name.
    std::function<CourseFacts(const std::string& templateName)> course;
    // Empty when a template loads from the registry path (below "BuildIn/"), else why not.
    // Used for skin models ("Prefabs/Skin/<name>") and half-time items ("Items/<gimmick>_Direct").
    std::function<std::string(const std::string& path)> templateProblem;
};

class AssetRegistry;
class VelDataManagerModel;

std::vector<LintProblem> LintMasterTables(const std::vector<MasterTableFile>& tables, const MasterLintAssets& assets);

// Fills the master lists of `model` as the game's load would from these tables (stored under
// the same rules; a row that does not convert ends its list). Headless rounds and tools use it
// to play the content without a delivery.
void ReadMasterModel(const std::vector<MasterTableFile>& tables, VelDataManagerModel& model);

// The problems of one master environment.
struct EnvironmentLint {
    std::string env;                    // "prd" for the default tables, else the overlay's name
    std::string readError;              // a table file that masterpack would refuse
    std::vector<LintProblem> problems;
    bool ok() const { return readError.empty() && problems.empty(); }
};
std::vector<EnvironmentLint> LintMasterFolder(const std::filesystem::path& folder, const MasterLintAssets& assets);

// Course templates below "BuildIn/Prefabs/Stages/", counted by the tags of their objects, and
// templates below "BuildIn/", through the given registry.
MasterLintAssets RegistryLintAssets(AssetRegistry& registry);

}  // namespace quill
