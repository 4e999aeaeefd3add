#include "screens/flow/FlowPopups.h"

#include <cmath>
#include <limits>

#include "common/Service.h"
#include "master/MasterLists.h"
#include "master/VelDataManagerModel.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"

namespace quill {

void ResultPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(nextBtn_);
    map.Remap(newNextBtn_);
    map.Remap(newPlayAgainBtn_);
    map.Remap(newSkipLevelBtn_);
}

void RewardPopup::RemapReferences(const RefMap& map) {
    BasePopup::RemapReferences(map);
    map.Remap(getBtn_);
    map.Remap(freeGetBtn_);
}

int32_t RoundCoins() {
    const InGameModel* round = InGameInstance::Model();
    return round != nullptr ? round->CoinCount.Value() : 0;
}

int32_t ClearBaseCoins(int32_t coins) {
    float rate = 1;
    const VelDataManagerModel* master = MasterLists::Current();
    if (Service::ABTest().IsEnhance() && master != nullptr) {
        const int32_t level = Service::Player().IncomeEnhanceLevel();
        for (const IncomeEnhanceEntity& row : master->IncomeEnhanceList)
            if (row.Id == level) {
                rate = row.Rate;
                break;
            }
    }
    const double paid = std::trunc(static_cast<double>(rate) * coins);
    if (paid >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return paid <= 0 ? 0 : static_cast<int32_t>(paid);
}

}  // namespace quill
