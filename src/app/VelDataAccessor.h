#pragma once
// The data-manager accessor: the data manager the game manager works with, and its master
// lists. Reaching them before the boot scene's game manager has a data manager is a programming
// error: the program stops with a message.

namespace quill {

class IDataManager;
class VelDataManagerModel;

class VelDataAccessor {
public:
    static IDataManager& Manager();       // the data manager
    static VelDataManagerModel& Model();  // its master lists
};

}  // namespace quill
