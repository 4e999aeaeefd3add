/*
 * Holds path pieces as compile-time constants, with no functions or state. The values have no
 * slash at either end, so code that joins them must supply the separator.
 */
#pragma once
// Resource folders and names. Every resource is loaded below BuildInPath (VelResource).

namespace quill::ResourcesData {

inline constexpr const char* AssetBundlePath = "AssetBundle";
inline constexpr const char* BuildInPath = "BuildIn";
inline constexpr const char* EncryptPath = "Encrypt";
inline constexpr const char* WorkSpace = "WorkSpace";
inline constexpr const char* PopupPath = "Prefabs/Popup";
inline constexpr const char* SkinPath = "Prefabs/Skin";
inline constexpr const char* StagePath = "Prefabs/Stages";
inline constexpr const char* CharacterPath = "Prefabs/Characters";  // Player, NpcChase, NpcEscape
inline constexpr const char* BgPath = "Prefabs/Bgs/Bg";
inline constexpr const char* Debug = "Prefabs/Debug";
inline constexpr const char* InGame = "Prefabs/InGame";
// Same text as GlobalResourcePath::Effects; moving that folder means changing both.
inline constexpr const char* Effect = "Prefabs/Effects";
inline constexpr const char* LocatorHUD = "Prefabs/LocatorHUD";
inline constexpr const char* UIPath = "Prefabs/Ui";
inline constexpr const char* MaterialPath = "Materials";
inline constexpr const char* SkinThumbPath = "Sprites/Skin";
inline constexpr const char* MISUC = "Musics";
inline constexpr const char* NOTES_DATA = "Notes";
// Only a bare folder name: the clips described in GlobalSoundName.h lie in "Sounds/SE", which this
// value alone does not spell out.
inline constexpr const char* SE = "SE";
inline constexpr const char* BGM = "BGM";

}  // namespace quill::ResourcesData
