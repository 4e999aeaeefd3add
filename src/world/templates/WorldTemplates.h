#pragma once
// WorldTemplates: serves the stage world's code-built templates from the asset registry — the
// items ("BuildIn/Items/<Type>", "BuildIn/Items/<Type>_Direct") and the player's magnet volume
// ("Characters/MagnetTrigger") and the name label above every character ("BuildIn/Prefabs/UI/Name"). A path that already holds an asset (a file a designer added)
// keeps it. The effects, the trail settings and the courses are files under assets/.

namespace quill {

class AssetRegistry;

namespace WorldTemplates {

// Registers every template the registry does not hold yet; cheap once done.
void EnsureRegistered(AssetRegistry& registry);

}  // namespace WorldTemplates
}  // namespace quill
