#pragma once
// MasterLists: the master lists of the running game, for the screens that show master rows
// themselves (the treasure box's coin prizes). The game manager points it at its data model
// each time it caches the master data; before that there is none.

namespace quill {

class VelDataManagerModel;

namespace MasterLists {
// The lists of the running game; nullptr before the first caching.
const VelDataManagerModel* Current();
// Points the accessor at `model` (nullptr forgets it); the model must outlive its use.
void Use(const VelDataManagerModel* model);
}  // namespace MasterLists

}  // namespace quill
