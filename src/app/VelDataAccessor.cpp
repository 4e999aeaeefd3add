/*
 * Fetches the data manager from the current game manager's collaborators at each call, stopping
 * the program if either is absent; Model() goes through the same check.
 */
#include "app/VelDataAccessor.h"

#include "app/IDataManager.h"
#include "common/ProgramError.h"
#include "app/VelGameManager.h"

namespace quill {

IDataManager& VelDataAccessor::Manager() {
    const VelGameManager* manager = VelGameManager::I();
    if (manager == nullptr || manager->GetCollaborators().DataManager == nullptr)
        StopOnMisuse("the data manager was reached before the game manager had one");
    return *manager->GetCollaborators().DataManager;
}

VelDataManagerModel& VelDataAccessor::Model() { return Manager().Model(); }

}  // namespace quill
