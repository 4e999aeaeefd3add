#pragma once
// StageTheme: the look of a stage's background — the master table "parkour_bg" names it
// (BgName), the data resource "Themes/<BgName>" below the built-in folder holds it: the sky's
// gradient, the fog, the sun's colour, strength and angle, the ambient light, how dark shadows
// are, the rim of light on figures, and the course's palette (a colour and a pattern colour for
// the ground, the walls, the vault blocks and the side guards). Five seasons, five backgrounds.
//
//   StageTheme          the values of one background
//   LoadStageTheme      reads "Themes/<name>"; nothing, and the reason, when it is missing or bad
//   ApplyStageTheme     onto the current world: the renderer's look, the sun, every course
//   ApplyCurrentStageTheme   the background of the stage being played (StageService's order),
//                       else kDefaultTheme; called when the round's scene is set up
//
// A theme file that is missing or malformed leaves the look as it was (the game does not stop
// for a colour) and says why on stderr once per name.

#include <optional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/RenderRegistry.h"

namespace quill {

struct CoursePalette {
    Color field{0.56f, 0.85f, 0.42f, 1}, fieldPattern{0.49f, 0.78f, 0.34f, 1};
    Color wall{0.96f, 0.95f, 0.9f, 1}, wallPattern{0.85f, 0.82f, 0.75f, 1};
    Color vault{1.0f, 0.61f, 0.23f, 1}, vaultPattern{1.0f, 0.95f, 0.86f, 1};
    Color sideGuard{0.35f, 0.55f, 0.94f, 1}, sideGuardPattern{0.9f, 0.93f, 1.0f, 1};
};

struct StageTheme {
    SceneLook look;
    AmbientSettings ambient;
    Color sunColor{1, 0.96f, 0.9f, 1};
    float sunIntensity = 0.95f;
    Vector3 sunAngles{52, -32, 0};                  // Euler degrees of the sun's object
    CoursePalette course;
};

inline constexpr const char* kDefaultTheme = "Bg_Meadow";
inline constexpr const char* kThemeFolder = "Themes/";

std::optional<StageTheme> LoadStageTheme(const std::string& bgName, std::string* error = nullptr);
void ApplyStageTheme(const StageTheme& theme);
void ApplyCurrentStageTheme();

}  // namespace quill
