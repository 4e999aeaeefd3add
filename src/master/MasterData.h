#pragma once
// The master lists of the loaded scene: the model of the scene's data manager, or nullptr
// when there is none (a scene without master data).

namespace quill {

class VelDataManagerModel;

VelDataManagerModel* CurrentMasterData();

}  // namespace quill
