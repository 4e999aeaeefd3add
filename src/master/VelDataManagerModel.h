#pragma once
// VelDataManagerModel: what the master data load knows — which archives are parsed in this
// load, the version row, the master lists read back from the tables, and the rules for the
// download addresses. Master records are owned here and read-only for everyone else.
//
//   ready flags     InitReady / SetReady / SetAllReady / IsReady over DownloadTypes bits
//   addresses       GetDownloadURL: environment, archive name, variant, time-stamp query
//   master lists    one list per master table, filled by the data manager's caching

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "master/DownloadTypes.h"
#include "master/MasterConversions.h"
#include "master/MasterPlayerRecord.h"

namespace quill {

// The environment names of the master data (remote-configuration key "masterEnv").
struct GlobalMasterEnv {
    static constexpr const char* Key = "masterEnv";
    static constexpr const char* Dev = "dev";
    static constexpr const char* Stg = "stg";
    static constexpr const char* Prd = "prd";  // the default
    static constexpr const char* TestA = "testA";
    static constexpr const char* TestB = "testB";
    static constexpr const char* TestC = "testC";
    static constexpr const char* TestD = "testD";
    static constexpr const char* TestE = "testE";
    static constexpr const char* TestF = "testF";
    static constexpr const char* TestG = "testG";
    static constexpr const char* TestH = "testH";
    static constexpr const char* TestI = "testI";
    static constexpr const char* TestJ = "testJ";
    static constexpr const char* TestK = "testK";
    static constexpr const char* Ctrl = "Ctrl";
    static constexpr const char* Old = "old";  // game archive variants
    static constexpr const char* New = "new";
};

class VelDataManagerModel {
public:
    // ---- ready flags ------------------------------------------------------------------------
    uint32_t ReadyFlag = 0;                          // DownloadTypes bits parsed in this load
    void InitReady() { ReadyFlag = 0; }
    void SetReady(DownloadTypes type) { ReadyFlag |= static_cast<uint32_t>(type); }
    void SetAllReady() { ReadyFlag = static_cast<uint32_t>(DownloadTypes::BroadCast); }
    bool IsReady(DownloadTypes type) const {
        const uint32_t bits = static_cast<uint32_t>(type);
        return (ReadyFlag & bits) == bits;
    }

    // ---- the player fields the load uses (owned by the player data) -------------------------
    MasterPlayerRecord* PlayerEntity = nullptr;

    // ---- where the archives come from -------------------------------------------------------
    std::string CloudFrontUrl;                       // base address, e.g. "https://host/quillrun"
    std::string AppVersion;                          // the running app's version name
    std::function<int64_t()> Now;                    // the clock's "now" in whole seconds

    // The address of an archive for the player's environment, with the time-stamp query.
    std::string GetDownloadURL(DownloadTypes Type) const;
    // The environment as it goes into addresses: "prd" when there is no player record or its
    // value is empty; characters outside letters, digits and "-._~" percent-encoded, and the
    // names "." and ".." too.
    std::string MasterEnvForAddress() const;

    // ---- the master data --------------------------------------------------------------------
    quill::VersionEntity VersionEntity;              // row 1 of "version_info"
    std::vector<ReleasedResourceEntity> ReleasedResourceList;
    std::vector<ParameterEntity> ParameterList;
    std::vector<WordEntity> WordList;
    std::vector<SdkIdsEntity> SdkIdsList;
    std::vector<IapProductEntity> IAPProductList;
    std::vector<PushEntity> PushList;
    std::vector<SkinEntity> SkinList;
    std::vector<BoxCoinEntity> BoxCoinList;
    std::vector<ParkourStageEntity> StageList;
    std::vector<StageOrderEntity> StageOrderList;
    std::vector<GDPRPartnerLinkEntity> GDPRPartnerLinkList;
    std::vector<AssortEntity> AssortList;
    std::vector<ParkourNpcEntity> ParkourNpcList;
    std::vector<ParkourNpcNameEntity> ParkourNpcNameList;
    std::vector<ParkourNpcChaseEntity> ParkourNpcChaseList;
    std::vector<ParkourNpcEscapeEntity> ParkourNpcEscapeList;
    std::vector<ParkourNpcAppearEntity> ParkourNpcAppearList;
    std::vector<ParkourSeasonEntity> ParkourSeasonList;
    std::vector<ParkourTimeEntity> ParkourTimeList;
    std::vector<ParkourGimmickEntity> ParkourGimmickList;
    std::vector<ParkourBgEntity> ParkourBgList;
    std::vector<ABTestEntity> ABTestList;
    std::vector<PowerEnhanceEntity> PowerEnhanceList;
    std::vector<IncomeEnhanceEntity> IncomeEnhanceList;
    std::vector<TenjinEventEntity> TenjinEventList;
};

}  // namespace quill
