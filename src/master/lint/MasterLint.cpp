/*
 * Checks the game's master tables against each other and against the game's assets, and returns
 * the problems as a list instead of stopping at the first. The Lint class loads the table files
 * into an in-memory store, converts the rows to typed records, then runs one rule group after
 * another over them; the same reading step also fills a data model without the rules. Some groups
 * leave results for later ones, so their order matters. Asset questions go through callbacks that
 * may be empty, in which case the rules that need them are skipped. LintMasterFolder repeats the
 * whole run per environment.
 */
#include "master/lint/MasterLint.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "master/MasterConversions.h"
#include "master/MasterPack.h"
#include "master/MasterTableLists.h"
#include "master/MemoryMasterTableStore.h"
#include "master/VelDataManagerModel.h"
#include "master/VelParseManager.h"
#include "master/lint/MasterKeys.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/HtmlColor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "common/GlobalTagName.h"

namespace quill {

// A skin row with id 7 gives "skin, id 7: price not negative: coin must be 0 or more". Problems of
// a whole table have an empty row, and the comma part is left out.
std::string LintProblem::Text() const {
    std::string text = table;
    if (!row.empty()) text += ", " + row;
    return text + ": " + rule + ": " + detail;
}

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
std::string IdText(int32_t id) { return "id " + std::to_string(id); }

// One master list and where each record came from.
template <class T>
struct Listed {
    // Ends before the first row that failed to convert, so it can be shorter than the table.
    std::vector<T> records;
    // Separates a missing table, which Read has already reported, from one that exists with no
    // rows, which several rules report themselves.
    bool present = false;  // the table exists
};

// Meant for one call of Run or FillModel per object: ReadAll appends to the lists without clearing
// them, so a second call would double the records, and Run moves the problem list out.
class Lint {
public:
    // Tables are stored during construction, so storing problems come first in the result. The
    // assets are kept by reference and must outlive this object.
    Lint(const std::vector<MasterTableFile>& tables, const MasterLintAssets& assets) : assets_(assets) {
        Store(tables);
    }

    std::vector<LintProblem> Run() {
        // Comes before the rules because they look across tables, for example from a stage to its
        // course, background and gimmicks, and need all the lists complete.
        ReadAll();
        CheckVersion();
        CheckParameters();
        CheckWords();
        // Has to run before CheckCourses, which relies on the half-time flag set here.
        CheckABTests();
        CheckSdkIds();
        CheckPushes();
        CheckSkins();
        CheckBoxCoins();
        // Has to run before CheckStageOrder, which compares line-ups with the course facts
        // collected here.
        CheckCourses();
        CheckStageOrder();
        CheckNpcs();
        CheckNames();
        CheckSeasons();
        CheckGimmicks();
        CheckEnhance(powers_);
        CheckEnhance(incomes_);
        CheckTenjin();
        // problems_ is a member, so without the move the return would copy the list.
        return std::move(problems_);
    }

    // The lists as the game caches them.
    void FillModel(VelDataManagerModel& model) {
        // Problems noted while reading are not passed on here; a table that is missing or breaks
        // off simply yields a shorter list.
        ReadAll();
        // Without a version row the model keeps the version it already had, whereas the lists
        // below are assigned even when they are empty.
        if (version_) model.VersionEntity = *version_;
        model.ParameterList = parameters_.records;
        model.WordList = words_.records;
        model.SdkIdsList = sdkIds_.records;
        model.IAPProductList = iap_.records;
        model.PushList = pushes_.records;
        model.SkinList = skins_.records;
        model.BoxCoinList = boxCoins_.records;
        model.StageList = stages_.records;
        model.StageOrderList = orders_.records;
        model.GDPRPartnerLinkList = gdpr_.records;
        model.AssortList = assorts_.records;
        model.ParkourNpcList = npcs_.records;
        model.ParkourNpcNameList = names_.records;
        model.ParkourNpcChaseList = chases_.records;
        model.ParkourNpcEscapeList = escapes_.records;
        model.ParkourNpcAppearList = appears_.records;
        model.ParkourSeasonList = seasons_.records;
        model.ParkourTimeList = times_.records;
        model.ParkourGimmickList = gimmicks_.records;
        model.ParkourBgList = bgs_.records;
        model.ABTestList = abTests_.records;
        model.PowerEnhanceList = powers_.records;
        model.IncomeEnhanceList = incomes_.records;
        model.TenjinEventList = tenjins_.records;
    }

private:
    void ReadAll() {
        Read(version_);
        Read(parameters_);
        Read(words_);
        Read(sdkIds_);
        Read(iap_);
        Read(pushes_);
        Read(skins_);
        Read(boxCoins_);
        Read(stages_);
        Read(orders_);
        Read(gdpr_);
        Read(assorts_);
        Read(npcs_);
        Read(names_);
        Read(chases_);
        Read(escapes_);
        Read(appears_);
        Read(seasons_);
        Read(times_);
        Read(gimmicks_);
        Read(bgs_);
        Read(abTests_);
        Read(powers_);
        Read(incomes_);
        Read(tenjins_);
        // Needs parameters_ filled, and must be done before Param is used by the skin and course
        // rules.
        IndexParameters();
    }

    void Add(std::string_view table, std::string row, std::string rule, std::string detail) {
        problems_.push_back({std::string(table), std::move(row), std::move(rule), std::move(detail)});
    }

    // ---- reading: the game's column checks, storage and row conversion ---------------------
    void Store(const std::vector<MasterTableFile>& tables) {
        // The files are joined into one document and parsed once; each table is then built from
        // the shared "gameMaster" node.
        const JsonNode gameMaster = JsonNode::Parse(MasterDocumentText(tables))["gameMaster"];
        for (const MasterTableFile& file : tables) {
            // The try sits inside the loop so that a broken table becomes one problem and the
            // tables after it are still stored and checked.
            try {
                const std::optional<MasterTableLists> lists = BuildMasterTable(file.name, gameMaster);
                if (!lists) continue;  // no elements: the game keeps what it had
                // A non-zero result counts as a failure to store.
                if (VelParseManager::UpdateTableData(store_, *lists) != 0) {
                    Add(file.name, "", "table stores", "the table could not be stored");
                }
            } catch (const MasterDocumentError& e) {
                Add(file.name, "", "table stores", e.what());
            }
        }
    }

    template <class T>
    void Read(Listed<T>& list) {
        // The record type alone selects the table, through its TableName, so ReadAll needs no
        // table names.
        const std::string table(T::TableName);
        list.present = store_.HasTable(table);
        if (!list.present) {
            // The list stays empty with present false, so loops over it do nothing, but ids that
            // other tables look up in it are still reported as not found.
            Add(table, "", "table present", "the game reads this table and it is missing");
            return;
        }
        const DataTable rows = store_.GetAllData(table);
        for (size_t i = 0; i < rows.Rows.size(); ++i) {
            std::string error;
            // Reading ends at the first row that does not convert, as the message says the game
            // does. If row 3 of 10 fails, two records remain, and references to ids from the later
            // rows are reported as well.
            std::optional<T> record = ConvertToEntity<T>(rows.Rows[i], &error);
            if (!record) {
                // Names the row by its position, counted from 1, because without a converted
                // record there is no id to show.
                Add(table, "row " + std::to_string(i + 1), "row converts",
                    error + " (the game stops reading the table at this row)");
                return;
            }
            list.records.push_back(std::move(*record));
        }
    }

    // A separate overload because the version is a single row fetched by id rather than a list;
    // any other rows of the table are not looked at.
    void Read(std::optional<VersionEntity>& version) {
        const std::string table(VersionEntity::TableName);
        if (!store_.HasTable(table)) {
            Add(table, "", "table present", "the version archive needs this table");
            return;
        }
        const DataTable rows = store_.GetDataById(table, "1");
        std::string error;
        if (!rows.Rows.empty()) version = ConvertToEntity<VersionEntity>(rows.Rows.front(), &error);
        // An empty error means that no row was found, otherwise the text comes from the failed
        // conversion.
        if (!version) Add(table, IdText(1), "row 1 present", error.empty() ? "there is no row with id 1" : error);
    }

    void IndexParameters() {
        // Assigning through the index lets a later row replace an earlier one with the same
        // keyword, in line with the rule that the later row wins.
        for (const ParameterEntity& row : parameters_.records) parameterValues_[row.Keyword] = row.Number;
    }
    // An absent parameter reads as 0 rather than failing, and CheckParameters reports it
    // separately. With "field_item_count" absent, for example, CheckCourses asks for 0 spawn
    // points and stays quiet.
    float Param(std::string_view key) const {
        const auto it = parameterValues_.find(std::string(key));
        return it == parameterValues_.end() ? 0.0f : it->second;
    }

    // Scans from the front and returns the first record with the id, or null. The pointer leads
    // into the list's own vector, which is no longer changed once ReadAll is done.
    template <class T>
    static const T* FindById(const Listed<T>& list, int32_t id) {
        const auto it = std::find_if(list.records.begin(), list.records.end(), [id](const T& r) { return r.Id == id; });
        return it == list.records.end() ? nullptr : &*it;
    }

    // Reports keywords that appear more than once; the later row wins in the game.
    template <class T>
    void CheckKeywordsOnce(const Listed<T>& list, std::string_view table) {
        std::map<std::string, int32_t> first;
        for (const T& row : list.records) {
            // emplace keeps the first entry, so each repeat is measured against the first row: if
            // ids 3, 8 and 12 share a keyword, 8 and 12 are reported and both name id 3.
            const auto [it, added] = first.emplace(row.Keyword, row.Id);
            if (!added) {
                Add(table, IdText(row.Id), "keyword once",
                    Quoted(row.Keyword) + " is already the keyword of id " + std::to_string(it->second) +
                        " (the game keeps only one of them)");
            }
        }
    }

    template <class T>
    void CheckKeywordsPresent(const Listed<T>& list, std::string_view table, std::span<const std::string_view> keys,
                              const char* rule) {
        // Read has already reported the missing table; going on would add one more problem for
        // each key.
        if (!list.present) return;
        // The transparent comparison lets count take a string_view without building a string for
        // each key.
        std::set<std::string, std::less<>> have;
        for (const T& row : list.records) have.insert(row.Keyword);
        for (std::string_view key : keys) {
            if (!have.count(key)) Add(table, "", rule, Quoted(std::string(key)) + " is read by the game and missing");
        }
    }

    void CheckColour(std::string_view table, int32_t id, const std::string& column, const std::string& code) {
        if (!TryParseHtmlColor(code)) {
            Add(table, IdText(id), "colour code parses", column + " " + Quoted(code) + " is not a colour code");
        }
    }

    // ---- the rules ---------------------------------------------------------------------------
    void CheckVersion() {
        // Read has already reported why there is no version row.
        if (!version_) return;
        if (version_->GameVersion <= 0) {
            Add("version_info", IdText(1), "game version positive", "game_version must be above 0");
        }
    }

    void CheckParameters() {
        CheckKeywordsPresent(parameters_, "parameter", MasterKeys::ParameterKeys(), "parameter present");
        CheckKeywordsOnce(parameters_, "parameter");
    }

    void CheckWords() {
        CheckKeywordsPresent(words_, "word", MasterKeys::WordKeys(), "word present");
        CheckKeywordsOnce(words_, "word");
        for (const WordEntity& row : words_.records) {
            // The keyword goes in as the column name so the message says which colour is wrong.
            // The test covers every row whose keyword has a colour ending, including rows outside
            // WordKeys.
            if (MasterKeys::IsColourWord(row.Keyword)) CheckColour("word", row.Id, row.Keyword, row.Text);
        }
    }

    void CheckABTests() {
        CheckKeywordsPresent(abTests_, "ab_test", MasterKeys::ABTestKeywords(), "flag present");
        CheckKeywordsOnce(abTests_, "ab_test");
        for (const ABTestEntity& row : abTests_.records) {
            // With repeated rows the last one decides, and without such a row the flag stays
            // false, which switches the half-time point rule off.
            if (row.Keyword == "test_half_time") halfTime_ = row.IsTest;
        }
    }

    void CheckSdkIds() {
        CheckKeywordsPresent(sdkIds_, "sdk_ids", MasterKeys::SdkIdKeywords(), "identifier present");
    }

    void CheckPushes() {
        for (const PushEntity& row : pushes_.records) {
            if (row.Time <= 0) Add("push", IdText(row.Id), "delay positive", "time must be above 0 seconds");
            if (row.Title.empty() || row.Desc.empty()) Add("push", IdText(row.Id), "text present", "title and desc must not be empty");
        }
    }

    void CheckSkins() {
        std::map<std::string, int32_t> names;
        std::map<std::pair<SkinType, int32_t>, int32_t> releaseOrders;
        for (const SkinEntity& row : skins_.records) {
            const std::string id = IdText(row.Id);
            if (row.SkinType != SkinType::Normal && row.SkinType != SkinType::Item && row.SkinType != SkinType::Special) {
                Add("skin", id, "skin type known",
                    "skin_type " + std::to_string(static_cast<int>(row.SkinType)) + " is none of 1 (normal), 2 (item), 3 (special)");
            }
            if (row.Name.empty()) Add("skin", id, "name present", "the name is also the resource name of the model");
            // Empty names are entered too, so the second unnamed skin is reported both for having
            // no name and for repeating one.
            if (const auto [it, added] = names.emplace(row.Name, row.Id); !added) {
                Add("skin", id, "name once", Quoted(row.Name) + " is already the name of id " + std::to_string(it->second));
            }
            // The key is the pair of kind and order: a normal and an item skin may both have
            // release_order 1, two normal skins may not.
            if (const auto [it, added] = releaseOrders.emplace(std::pair{row.SkinType, row.ReleaseOrder}, row.Id); !added) {
                Add("skin", id, "release order once per kind",
                    "release_order " + std::to_string(row.ReleaseOrder) + " is already that of id " + std::to_string(it->second));
            }
            if (row.Coin < 0) Add("skin", id, "price not negative", "coin must be 0 or more");
            // Item skins are not looked up as models, and an empty name has no path to try. The
            // callback answers with an empty string when the template loads.
            if (row.SkinType != SkinType::Item && assets_.templateProblem && !row.Name.empty()) {
                const std::string problem = assets_.templateProblem("Prefabs/Skin/" + row.Name);
                if (!problem.empty()) Add("skin", id, "skin model loads", problem);
            }
        }
        // Without the table both defaults would be reported as missing, which would only repeat
        // what Read has said.
        if (!skins_.present) return;
        const auto checkDefault = [&](const char* key, SkinType type, const char* kind) {
            // Parameters are held as floats, so the id is cut to a whole number; an absent
            // parameter becomes id 0.
            const int32_t skinId = static_cast<int32_t>(Param(key));
            const SkinEntity* skin = FindById(skins_, skinId);
            // The kind has to fit as well as the id: if default_item_id is 5 and skin 5 is a
            // normal skin, it is reported.
            if (skin == nullptr || skin->SkinType != type) {
                Add("skin", "", "default skin exists",
                    std::string("parameter ") + key + " = " + std::to_string(skinId) + " names no " + kind + " skin");
            }
        };
        checkDefault("default_skin_id", SkinType::Normal, "normal");
        checkDefault("default_item_id", SkinType::Item, "item");
    }

    void CheckBoxCoins() {
        // Asks for present first so that a missing table is not reported a second time as an empty
        // one.
        if (boxCoins_.present && boxCoins_.records.empty()) Add("box_coin", "", "boxes present", "the treasure box needs at least one row");
        for (const BoxCoinEntity& row : boxCoins_.records) {
            if (row.Coin <= 0) Add("box_coin", IdText(row.Id), "coins positive", "coin must be above 0");
        }
    }

    // The line-up of a course: chaser and escaper slots, the player's included.
    struct LineUp {
        int chasers = 0;
        int escapers = 0;
    };
    // Adds up the appearance rows of one course by starting side. Negative counts are taken as 0,
    // so they cannot cancel other rows; CheckNpcs reports them. Rows of 1 chaser, 4 escapers and
    // -2 escapers give 1 and 4.
    LineUp LineUpOf(int32_t courseId) const {
        LineUp lineUp;
        for (const ParkourNpcAppearEntity& row : appears_.records) {
            if (row.StageId != courseId) continue;
            (row.IsStartChase ? lineUp.chasers : lineUp.escapers) += std::max(row.Count, 0);
        }
        return lineUp;
    }

    void CheckCourses() {
        // Courses used by at least one stage that shows a key; the other courses may do without a
        // key spawn point.
        std::set<int32_t> keyCourses;
        for (const StageOrderEntity& order : orders_.records) {
            if (order.IsShowKey) keyCourses.insert(order.StageId);
        }
        const int fieldItems = static_cast<int>(Param("field_item_count"));
        for (const ParkourStageEntity& stage : stages_.records) {
            const std::string id = IdText(stage.Id);
            // Without a course loader nothing can be checked here, and courseFacts_ stays empty,
            // which makes CheckStageOrder skip its spawn point rule.
            if (!assets_.course) break;
            const CourseFacts facts = assets_.course(stage.TemplateName);
            // Stored before the error test, so that CheckStageOrder can recognise a course that
            // failed to load.
            courseFacts_[stage.Id] = facts;
            if (!facts.error.empty()) {
                Add("parkour_stage", id, "course template loads", Quoted(stage.TemplateName) + ": " + facts.error);
                // The counts of a course that did not load say nothing, so the rules below would
                // only report false shortages.
                continue;
            }
            // An equal number is enough: with field_item_count 12, a course with 12 points passes
            // and one with 11 is reported.
            if (facts.itemSpawnPoints < fieldItems) {
                Add("parkour_stage", id, "enough item spawn points",
                    Quoted(stage.TemplateName) + " has " + std::to_string(facts.itemSpawnPoints) +
                        " item spawn points for field_item_count " + std::to_string(fieldItems));
            }
            if (keyCourses.count(stage.Id) && facts.keySpawnPoints == 0) {
                Add("parkour_stage", id, "key spawn point",
                    Quoted(stage.TemplateName) + " has no key spawn point and a stage that shows a key plays it");
            }
            if (halfTime_ && facts.halfTimePoints == 0) {
                Add("parkour_stage", id, "half-time points",
                    Quoted(stage.TemplateName) + " has no half-time gimmick point and test_half_time is on");
            }
        }
    }

    // "a,b": two ids of gimmick rows; the game reads a part that does not parse as 1 or 2.
    void CheckHalfTimeIds(const StageOrderEntity& order) {
        const std::string& ids = order.HalfTimeGimmickIds;
        const size_t comma = ids.find(',');
        std::vector<std::string> parts;
        // Exactly one comma is accepted, so "3" and "3,5,7" are both turned away before any part
        // is read.
        if (comma == std::string::npos || ids.find(',', comma + 1) != std::string::npos) {
            Add("stage_order", IdText(order.Id), "half-time gimmick ids parse",
                Quoted(ids) + " is not two gimmick ids separated by one comma");
            return;
        }
        // For "3,15" the comma is at index 1, which gives the parts "3" and "15".
        for (const std::string& part : {ids.substr(0, comma), ids.substr(comma + 1)}) {
            // The digit test also refuses signs and spaces. The limit of 9 digits keeps std::stoi
            // below from throwing, since 999999999 still fits a 32-bit int while ten digits may
            // not.
            const bool digits = !part.empty() && part.size() <= 9 &&
                                std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits) {
                Add("stage_order", IdText(order.Id), "half-time gimmick ids parse",
                    Quoted(part) + " in " + Quoted(ids) + " is not a whole number");
            } else if (FindById(gimmicks_, std::stoi(part)) == nullptr) {
                Add("stage_order", IdText(order.Id), "half-time gimmick ids parse",
                    "gimmick " + part + " of " + Quoted(ids) + " is not in parkour_gimmick");
            }
        }
        if (ids.substr(0, comma) == ids.substr(comma + 1)) {
            Add("stage_order", IdText(order.Id), "half-time gimmick ids parse", Quoted(ids) + " offers the same gimmick twice");
        }
    }

    void CheckStageOrder() {
        if (orders_.present && orders_.records.empty()) Add("stage_order", "", "stages present", "the game cannot start without a stage");
        int32_t expected = 1;
        for (const StageOrderEntity& order : orders_.records) {
            const std::string id = IdText(order.Id);
            if (order.Id != expected) {
                Add("stage_order", id, "stage numbers run 1, 2, 3, ...",
                    "expected stage number " + std::to_string(expected) + " here");
                // Continues from the number found, so one gap gives one problem: with ids 1, 2, 5,
                // 6 only 5 is reported, because 6 is then the expected number.
                expected = order.Id;
            }
            ++expected;
            if (order.LimitTime <= 0) Add("stage_order", id, "limit time positive", "limit_time_and must be above 0 seconds");
            if (order.PlayerEscapeTouchTime <= 0) {
                Add("stage_order", id, "touch time positive", "player_escape_touch_time_and must be above 0 seconds");
            }
            if (order.Coin < 0 || order.NormalSkinParameter < 0 || order.ItemParameter < 0 || order.SkillParam < 0) {
                Add("stage_order", id, "rewards not negative", "coin, gauge and skill values must be 0 or more");
            }
            if (FindById(bgs_, order.BgId) == nullptr) {
                Add("stage_order", id, "background exists", "bg_id " + std::to_string(order.BgId) + " is not in parkour_bg");
            }
            if (FindById(times_, order.TimeId) == nullptr) {
                Add("stage_order", id, "time of day exists", "time_id " + std::to_string(order.TimeId) + " is not in parkour_time");
            }
            if (FindById(assorts_, order.AssortId) == nullptr) {
                Add("stage_order", id, "assortment exists", "assort_id " + std::to_string(order.AssortId) + " is not in assort");
            }
            CheckHalfTimeIds(order);
            const ParkourStageEntity* stage = FindById(stages_, order.StageId);
            // The line-up and spawn point rules below need the course, so the stage is left after
            // this problem.
            if (stage == nullptr) {
                Add("stage_order", id, "course exists", "stage_id_and " + std::to_string(order.StageId) + " is not in parkour_stage");
                continue;
            }
            const LineUp lineUp = LineUpOf(order.StageId);
            const std::string course = "course " + std::to_string(stage->Id) + " " + Quoted(stage->TemplateName);
            // Both sides are required because the player takes one of the slots and may be on
            // either side.
            if (lineUp.chasers == 0 || lineUp.escapers == 0) {
                Add("stage_order", id, "line-up has both sides",
                    course + " has " + std::to_string(lineUp.chasers) + " chaser and " + std::to_string(lineUp.escapers) +
                        " escaper slots; the player needs a slot on either side");
            }
            const auto facts = courseFacts_.find(stage->Id);
            // Either no facts were collected or the course failed to load; CheckCourses has
            // reported the failure once, so it is not repeated for each stage that uses the
            // course.
            if (facts == courseFacts_.end() || !facts->second.error.empty()) continue;
            // The sides are compared separately, so spare points on one do not help the other: a
            // line-up of 2 and 6 on a course with 4 and 5 points is reported.
            if (facts->second.chaserSpawnPoints < lineUp.chasers || facts->second.escaperSpawnPoints < lineUp.escapers) {
                Add("stage_order", id, "enough spawn points for the line-up",
                    course + " has " + std::to_string(facts->second.chaserSpawnPoints) + " chaser and " +
                        std::to_string(facts->second.escaperSpawnPoints) + " escaper spawn points for a line-up of " +
                        std::to_string(lineUp.chasers) + " and " + std::to_string(lineUp.escapers));
            }
        }
    }

    void CheckNpcs() {
        for (const ParkourNpcAppearEntity& row : appears_.records) {
            const std::string id = IdText(row.Id);
            if (FindById(stages_, row.StageId) == nullptr) {
                Add("parkour_npc_appear", id, "course exists", "stage_id " + std::to_string(row.StageId) + " is not in parkour_stage");
            }
            if (FindById(npcs_, row.NpcId) == nullptr) {
                Add("parkour_npc_appear", id, "NPC exists", "npc_id " + std::to_string(row.NpcId) + " is not in parkour_npc");
            }
            if (row.Count < 0) Add("parkour_npc_appear", id, "count not negative", "count must be 0 or more");
        }
        for (const ParkourNpcEntity& npc : npcs_.records) {
            if (FindById(chases_, npc.ChaseId) == nullptr) {
                Add("parkour_npc", IdText(npc.Id), "chase record exists",
                    "chase_id " + std::to_string(npc.ChaseId) + " is not in parkour_npc_chase");
            }
            if (FindById(escapes_, npc.EscapeId) == nullptr) {
                Add("parkour_npc", IdText(npc.Id), "escape record exists",
                    "escape_id " + std::to_string(npc.EscapeId) + " is not in parkour_npc_escape");
            }
        }
        // Shared by the chase and escape records, which have the same kinds of values; only the
        // radius comes from a different field in each.
        const auto checkMotion = [this](std::string_view table, int32_t id, float move, float climb, float rotate,
                                        float minResearch, float maxResearch, float radius) {
            if (move <= 0 || climb <= 0 || rotate <= 0) {
                Add(table, IdText(id), "speeds positive", "move, climb and rotate speeds must be above 0");
            }
            // Equal times pass, while a minimum of 2 with a maximum of 1 is reported.
            if (minResearch <= 0 || maxResearch < minResearch) {
                Add(table, IdText(id), "research times ordered", "need 0 < min_research_time <= max_research_time");
            }
            if (radius <= 0) Add(table, IdText(id), "radius positive", "the sensing radius must be above 0");
        };
        for (const ParkourNpcChaseEntity& r : chases_.records) {
            checkMotion("parkour_npc_chase", r.Id, r.MoveSpeed, r.ClimbSpeed, r.RotateSpeed, r.MinResearchTime,
                        r.MaxResearchTime, r.ImitateEscapeRadius);
            // Checked for chase records only, apart from checkMotion, because the escape call
            // hands over no jump values.
            if (r.SmallJumpSpeed <= 0 || r.BigJumpSpeed <= 0 || r.SmallJumpGravity <= 0 || r.BigJumpGravity <= 0) {
                Add("parkour_npc_chase", IdText(r.Id), "jumps come down",
                    "jump speeds and gravities must be above 0, or the jump never lands");
            }
        }
        for (const ParkourNpcEscapeEntity& r : escapes_.records) {
            checkMotion("parkour_npc_escape", r.Id, r.MoveSpeed, r.ClimbSpeed, r.RotateSpeed, r.MinResearchTime,
                        r.MaxResearchTime, r.DetectChaseRadius);
        }
    }

    void CheckNames() {
        if (!names_.present) return;
        int largest = 0;
        int32_t largestCourse = 0;
        for (const ParkourStageEntity& stage : stages_.records) {
            const LineUp lineUp = LineUpOf(stage.Id);
            // The strict comparison keeps the first course among equals, so the message names the
            // earliest one in the table.
            if (lineUp.chasers + lineUp.escapers > largest) {
                largest = lineUp.chasers + lineUp.escapers;
                largestCourse = stage.Id;
            }
        }
        // A course with 1 chaser and 7 escapers has 8 slots and needs 7 names. The lower limit of
        // 0 covers tables without any course or line-up.
        const int npcs = std::max(largest - 1, 0);  // the player takes one slot
        if (static_cast<int>(names_.records.size()) < npcs) {
            Add("parkour_npc_name", "", "names cover the largest round",
                std::to_string(names_.records.size()) + " names for the " + std::to_string(npcs) + " NPCs of course " +
                    std::to_string(largestCourse));
        }
        std::map<std::string, int32_t> seen;
        for (const ParkourNpcNameEntity& row : names_.records) {
            if (row.NpcName.empty()) Add("parkour_npc_name", IdText(row.Id), "name present", "npc_name is empty");
            if (const auto [it, added] = seen.emplace(row.NpcName, row.Id); !added) {
                Add("parkour_npc_name", IdText(row.Id), "name once",
                    Quoted(row.NpcName) + " is already the name of id " + std::to_string(it->second));
            }
        }
    }

    void CheckSeasons() {
        if (seasons_.present && seasons_.records.empty()) Add("parkour_season", "", "seasons present", "at least one season is needed");
        for (const ParkourSeasonEntity& row : seasons_.records) {
            if (row.SeasonCount <= 0) Add("parkour_season", IdText(row.Id), "season count positive", "season_count must be above 0");
            if (FindById(gimmicks_, row.GimmickId) == nullptr) {
                Add("parkour_season", IdText(row.Id), "gimmick exists",
                    "gimmick_id_and " + std::to_string(row.GimmickId) + " is not in parkour_gimmick");
            }
            // The three colours are tested independently, so a single season can give up to three
            // colour problems.
            CheckColour("parkour_season", row.Id, "season_color", row.SeasonColor);
            CheckColour("parkour_season", row.Id, "season_wall_color", row.SeasonWallColor);
            CheckColour("parkour_season", row.Id, "season_field_color", row.SeasonFieldColor);
        }
    }

    void CheckGimmicks() {
        const auto types = MasterKeys::GimmickItemTypeNames();
        bool anyDefault = false;
        for (const ParkourGimmickEntity& row : gimmicks_.records) {
            const std::string id = IdText(row.Id);
            // Noted before the type test below can leave the row, so a default gimmick with an
            // unknown type still counts as a default.
            anyDefault = anyDefault || row.IsDefault;
            if (std::find(types.begin(), types.end(), row.GimmickName) == types.end()) {
                Add("parkour_gimmick", id, "gimmick names an item type",
                    Quoted(row.GimmickName) + " is none of SpeedUp, Jump, Warp, Invisible, Magnet, so no course item shows it");
                // The remaining rules would only pile on: without a known item type there is no
                // matching item template to try.
                continue;
            }
            // One season that names the gimmick is enough; a default gimmick needs none, because a
            // new player already owns it.
            const bool scheduled = std::any_of(seasons_.records.begin(), seasons_.records.end(),
                                               [&](const ParkourSeasonEntity& s) { return s.GimmickId == row.Id; });
            if (!scheduled && !row.IsDefault) {
                Add("parkour_gimmick", id, "gimmick has a season", "no season unlocks it and it is not a default gimmick");
            }
            if (assets_.templateProblem) {
                // "Jump" becomes "Items/Jump_Direct"; the callback made by RegistryLintAssets puts
                // "BuildIn/" in front.
                const std::string problem = assets_.templateProblem("Items/" + row.GimmickName + "_Direct");
                if (!problem.empty()) Add("parkour_gimmick", id, "half-time item loads", problem);
            }
        }
        if (gimmicks_.present && !anyDefault) {
            Add("parkour_gimmick", "", "one default gimmick", "a new player owns the default gimmicks; there is none");
        }
    }

    template <class T>
    void CheckEnhance(const Listed<T>& list) {
        const std::string table(T::TableName);
        if (list.present && list.records.empty()) Add(table, "", "levels present", "at least level 1 is needed");
        // Null on the first row, which is therefore only held to the fixed limits and to level 1.
        const T* previous = nullptr;
        for (const T& row : list.records) {
            const std::string id = IdText(row.Id);
            // Each level is compared with the row before it, so levels 1, 2, 4, 5 give a single
            // problem, at 4.
            if (row.Id != (previous ? previous->Id + 1 : 1)) {
                Add(table, id, "levels run 1, 2, 3, ...", "the levels must follow each other without a gap");
            }
            // A rate equal to the previous level's passes; only a drop, or a value of 0 or less,
            // is reported. The cost rule works alike but allows 0.
            if (row.Rate <= 0 || (previous && row.Rate < previous->Rate)) {
                Add(table, id, "rate positive and not falling", "a higher level must not be weaker");
            }
            if (row.Cost < 0 || (previous && row.Cost < previous->Cost)) {
                Add(table, id, "cost not falling", "a higher level must not be cheaper");
            }
            previous = &row;
        }
    }

    void CheckTenjin() {
        for (const TenjinEventEntity& row : tenjins_.records) {
            if (row.OrderId <= 0) Add("tenjin_event", IdText(row.Id), "stage number positive", "order_id must be 1 or more");
        }
    }

    // Only a reference, so the caller's object has to stay alive as long as this one.
    const MasterLintAssets& assets_;
    MemoryMasterTableStore store_;
    std::vector<LintProblem> problems_;
    std::map<std::string, float> parameterValues_;
    // Facts by course id, including those of courses that failed to load; written by CheckCourses
    // and read by CheckStageOrder.
    std::map<int32_t, CourseFacts> courseFacts_;
    bool halfTime_ = false;

    // Empty when the table or the row with id 1 is missing, or when that row does not convert.
    std::optional<VersionEntity> version_;
    Listed<ParameterEntity> parameters_;
    Listed<WordEntity> words_;
    Listed<SdkIdsEntity> sdkIds_;
    Listed<IapProductEntity> iap_;
    Listed<PushEntity> pushes_;
    Listed<SkinEntity> skins_;
    Listed<BoxCoinEntity> boxCoins_;
    Listed<ParkourStageEntity> stages_;
    Listed<StageOrderEntity> orders_;
    Listed<GDPRPartnerLinkEntity> gdpr_;
    Listed<AssortEntity> assorts_;
    Listed<ParkourNpcEntity> npcs_;
    Listed<ParkourNpcNameEntity> names_;
    Listed<ParkourNpcChaseEntity> chases_;
    Listed<ParkourNpcEscapeEntity> escapes_;
    Listed<ParkourNpcAppearEntity> appears_;
    Listed<ParkourSeasonEntity> seasons_;
    Listed<ParkourTimeEntity> times_;
    Listed<ParkourGimmickEntity> gimmicks_;
    Listed<ParkourBgEntity> bgs_;
    Listed<ABTestEntity> abTests_;
    Listed<PowerEnhanceEntity> powers_;
    Listed<IncomeEnhanceEntity> incomes_;
    Listed<TenjinEventEntity> tenjins_;
};

}  // namespace

std::vector<LintProblem> LintMasterTables(const std::vector<MasterTableFile>& tables, const MasterLintAssets& assets) {
    return Lint(tables, assets).Run();
}

void ReadMasterModel(const std::vector<MasterTableFile>& tables, VelDataManagerModel& model) {
    // The empty assets are a temporary that lasts until the end of this statement, which covers
    // the whole FillModel call.
    Lint(tables, MasterLintAssets{}).FillModel(model);
}

std::vector<EnvironmentLint> LintMasterFolder(const std::filesystem::path& folder, const MasterLintAssets& assets) {
    namespace fs = std::filesystem;
    // "prd" is always the first result and has no overlay path, so the base folder is read on its
    // own.
    std::vector<std::pair<std::string, fs::path>> envs = {{"prd", {}}};
    std::vector<fs::path> overlays;
    std::error_code ec;
    // With the error code passed in, a missing "env" folder gives an empty iteration instead of an
    // exception, and only "prd" is linted.
    for (const auto& entry : fs::directory_iterator(folder / "env", ec)) {
        if (entry.is_directory()) overlays.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the results in the same order from run to run.
    std::sort(overlays.begin(), overlays.end());
    for (const fs::path& overlay : overlays) envs.emplace_back(overlay.filename().string(), overlay);
    std::vector<EnvironmentLint> results;
    for (const auto& [env, overlay] : envs) {
        EnvironmentLint result;
        result.env = env;
        const auto tables = ReadMasterFolder(folder, overlay, result.readError);
        // When reading fails the problem list stays empty, so a caller has to look at readError
        // before taking an empty list as a pass.
        if (tables) result.problems = LintMasterTables(*tables, assets);
        results.push_back(std::move(result));
    }
    return results;
}

namespace {

// Visits the object itself and then its children to any depth, adding to the same counters, so
// points may be nested anywhere in the course. The caller passes in facts that start from zero.
void CountTags(const SceneObject& object, CourseFacts& facts) {
    const std::string& tag = object.Tag();
    if (tag == GlobalTagName::ChaserSpawnPoint) ++facts.chaserSpawnPoints;
    if (tag == GlobalTagName::EscaperSpawnPoint) ++facts.escaperSpawnPoints;
    if (tag == GlobalTagName::SpawnPoint) ++facts.itemSpawnPoints;
    if (tag == GlobalTagName::KeySpawnPoint) ++facts.keySpawnPoints;
    if (tag == GlobalTagName::HalfTimeGimmickPoint) ++facts.halfTimePoints;
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) CountTags(*transform->GetChild(i)->Owner(), facts);
}

}  // namespace

// Both callbacks hold the registry by reference, so it must outlive the returned assets and any
// lint run that uses them.
MasterLintAssets RegistryLintAssets(AssetRegistry& registry) {
    MasterLintAssets assets;
    assets.course = [&registry](const std::string& name) {
        CourseFacts facts;
        const SceneObject* root = registry.LoadTemplate("BuildIn/Prefabs/Stages/" + name);
        if (root == nullptr) {
            // The error text is fetched right after the failed load, before another load can
            // replace it. The counts keep their initial values, and a filled error tells the rules
            // to ignore them.
            facts.error = registry.LastError();
            return facts;
        }
        CountTags(*root, facts);
        return facts;
    };
    assets.templateProblem = [&registry](const std::string& path) {
        // Turns the registry's null result into the convention the rules expect: empty text for a
        // template that loads, otherwise the reason.
        return registry.LoadTemplate("BuildIn/" + path) != nullptr ? std::string() : registry.LastError();
    };
    return assets;
}

}  // namespace quill
