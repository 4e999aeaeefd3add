#pragma once
// MasterPlayerRecord: the fields of the player record that the master data load reads and
// writes, and the player save. The player database code provides it over its player record;
// PlainMasterPlayerRecord keeps the fields in memory (tests, and runs without a database).

#include <cstdint>
#include <string>

namespace quill {

class MasterPlayerRecord {
public:
    virtual ~MasterPlayerRecord() = default;

    virtual std::string& MasterEnv() = 0;          // the master environment this device reads
    virtual int32_t& GameVersion() = 0;            // version of the game master stored locally
    virtual std::string& OldAppVersion() = 0;      // app version of the last start
    virtual bool& EnableReview() = 0;              // the review prompt may be shown
    virtual int32_t& ClearCountForReview() = 0;    // clears counted towards the review prompt
    virtual int SavePlayerEntity() = 0;            // writes the player row; 0 when written
};

class PlainMasterPlayerRecord : public MasterPlayerRecord {
public:
    std::string masterEnv = "prd";
    int32_t gameVersion = 0;
    std::string oldAppVersion = "0.0.0";
    bool enableReview = false;
    int32_t clearCountForReview = 0;
    int saves = 0;                                 // SavePlayerEntity calls so far

    std::string& MasterEnv() override { return masterEnv; }
    int32_t& GameVersion() override { return gameVersion; }
    std::string& OldAppVersion() override { return oldAppVersion; }
    bool& EnableReview() override { return enableReview; }
    int32_t& ClearCountForReview() override { return clearCountForReview; }
    int SavePlayerEntity() override {
        ++saves;
        return 0;
    }
};

}  // namespace quill
