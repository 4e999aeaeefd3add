/*
 * Turns the arrow's running rate into an angle and a percent of the half circle, finds the segment
 * at that percent and places its factor label. The functions keep no changing state: the caller
 * owns the rate and the segments. Angles run against percents, hence the subtractions from 180.
 */
#include "screens/result/Roulette.h"

#include <cmath>

namespace quill::Roulette {
namespace {

constexpr float kHalfCircle = 180.0f;

Color Rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

float SumUpTo(const std::vector<ArrowRateValue>& segments, int index) {
    float sum = 0;
    for (int i = 0; i <= index && i < static_cast<int>(segments.size()); ++i) sum += segments[static_cast<size_t>(i)].Rate;
    return sum;
}

}  // namespace

// The rate may keep growing, as it is folded here: 270 gives phase 90, angle 0 and percent 50.
float ArrowPhase(float arrowRate) { return Mathf::PingPong(arrowRate, kHalfCircle); }

float ArrowAngle(float arrowRate) { return ArrowPhase(arrowRate) - 90.0f; }

float PercentUnderArrow(float arrowRate) { return (kHalfCircle - ArrowPhase(arrowRate)) / kDegreesPerPercent; }

// The default wheel's running sums are 10, 30, 70, 90 and 100, so percent 50 gives index 2 and
// exactly 10 still gives index 0.
int SegmentAt(const std::vector<ArrowRateValue>& segments, float percent) {
    float sum = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        sum += segments[i].Rate;
        if (sum >= percent) return static_cast<int>(i);
    }
    return 0;
}

Vector2 FactorLabelPosition(const std::vector<ArrowRateValue>& segments, int index, float cellWidth,
                            float parentHeight) {
    const float sum = SumUpTo(segments, index);
    const float start = kDegreesPerPercent * (sum - segments[static_cast<size_t>(index)].Rate);
    const float end = kDegreesPerPercent * sum;
    // Index 1 of the default wheel spans 18 to 54 degrees from the left, so its label sits at 180
    // - 36 = 144 degrees.
    const float theta = (kHalfCircle - (start + (end - start) / 2.0f)) * Mathf::Deg2Rad;
    const float radius = cellWidth / 2.0f / kLabelRadiusDivisor;
    return {radius * std::cos(theta), radius * std::sin(theta) - parentHeight / 2.0f};
}

const std::array<Color, 5>& SegmentColors() {
    static const std::array<Color, 5> colors = {Rgb(158, 85, 233), Rgb(0, 193, 234), Rgb(215, 33, 33),
                                                Rgb(166, 234, 0), Rgb(158, 85, 233)};
    return colors;
}

std::vector<ArrowRateValue> DefaultSegments() {
    std::vector<ArrowRateValue> segments(5);
    const float rates[] = {10, 20, 40, 20, 10};
    const int factors[] = {2, 3, 4, 3, 2};
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].Rate = rates[i];
        segments[i].MagnifyRate = factors[i];
    }
    return segments;
}

}  // namespace quill::Roulette
