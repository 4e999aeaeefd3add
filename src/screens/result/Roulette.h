#pragma once
// Roulette: the rules of the half-circle roulette of the new result layout. The arrow swings
// across the half circle and back (180 degrees a second); the half circle is split into
// segments whose rates (percent of the half circle) add up to 100, each with its coin factor.
// Percent 0 lies at the left (180 degrees), percent 100 at the right (0 degrees).
//
//   ArrowRateValue      one segment: rate, factor, and its image and highlight once set up
//   arrow               ArrowPhase (0..180 and back), ArrowAngle (rotation of the arrow),
//                       PercentUnderArrow
//   segments            SegmentAt (the segment under a percent), FactorLabelPosition,
//                       SegmentColors (five: a roulette has at most five segments)
//   the game's wheel    DefaultSegments

#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace quill {

struct ArrowRateValue {
    float Rate = 0;                  // percent of the half circle
    int MagnifyRate = 1;             // the coin factor
    Ref<Image> Cell;                 // the segment's image (made at set-up)
    Ref<SceneObject> CellOn;         // its highlight (made at set-up)
};

namespace Roulette {

inline constexpr float kArrowDegreesPerSecond = 180.0f;
inline constexpr float kDegreesPerPercent = 1.8f;
inline constexpr float kStartArrowRate = 90.0f;   // the arrow starts straight up
inline constexpr float kLabelRadiusDivisor = 1.4f;

// The arrow's phase p for an arrow rate: rises from 0 to 180, falls back, and so on.
float ArrowPhase(float arrowRate);
// The arrow's rotation about the screen axis, degrees (0 straight up, + to the left).
float ArrowAngle(float arrowRate);
// The percent of the half circle under the arrow: (180 - p) / 1.8.
float PercentUnderArrow(float arrowRate);
// The first segment whose running sum of rates reaches `percent`; 0 when none does.
int SegmentAt(const std::vector<ArrowRateValue>& segments, float percent);
// Where segment `index`'s factor label sits inside its parent: on the middle of its band at a
// radius of half the cell width / 1.4, below the parent's centre by half its height.
Vector2 FactorLabelPosition(const std::vector<ArrowRateValue>& segments, int index, float cellWidth,
                            float parentHeight);
// The segment colours, by index.
const std::array<Color, 5>& SegmentColors();
// The game's wheel: rates 10, 20, 40, 20, 10 with factors x2, x3, x4, x3, x2.
std::vector<ArrowRateValue> DefaultSegments();

}  // namespace Roulette
}  // namespace quill
