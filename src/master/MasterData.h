#pragma once
// The master lists of the running game, for code that reads master rows itself (the spawner's
// line-up, a character's NPC records, the treasure box's prizes, the home screen's offers).
//
// They are the lists the game manager cached last (it registers them with UseMasterData each
// time it caches, and forgets them when it goes); in a scene built without the game manager's
// caching (a boot-less round), the model of the scene's data manager. nullptr when neither exists.

namespace quill {

class VelDataManagerModel;

const VelDataManagerModel* CurrentMasterData();
// Registers the cached lists; the model must outlive the registration.
void UseMasterData(const VelDataManagerModel* model);
// Forgets the registered lists when they are `model`'s (another registration is left alone).
void ForgetMasterData(const VelDataManagerModel* model);

}  // namespace quill
