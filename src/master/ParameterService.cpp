/*
 * Looks up balancing numbers in a map rebuilt from the parameter list, and turns them into
 * integers or flags.
 */
#include "master/ParameterService.h"

#include <cmath>
#include <limits>

namespace quill {

ParameterService::ParameterService(const std::vector<ParameterEntity>& parameters) {
    CacheMasterData(parameters);
}

void ParameterService::CacheMasterData(const std::vector<ParameterEntity>& parameters) {
    // Starting from an empty map drops keywords that the new list no longer has.
    ParameterDict = {};
    ParameterDict.reserve(parameters.size());
    for (const ParameterEntity& parameter : parameters) {
        ParameterDict.insert_or_assign(parameter.Keyword, parameter.Number);
    }
}

float ParameterService::GetParam(std::string_view key) const {
    const auto it = ParameterDict.find(key);
    return it == ParameterDict.end() ? 0.0f : it->second;
}

int32_t TruncateParam(float value) {
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int32_t>::min());
    // The largest float below 2^31; 2^31 itself would not fit.
    constexpr float kHighest = 2147483520.0f;
    // Clamping must precede the cast, since converting an out-of-range float is undefined: 3e9
    // gives 2147483520.
    if (value <= kLowest) return std::numeric_limits<int32_t>::min();
    if (value >= kHighest) return static_cast<int32_t>(kHighest);
    return static_cast<int32_t>(value);
}

bool IsParamFlagOn(float value) { return TruncateParam(value) == 1; }

bool IsParamExactlyOne(float value) { return value == 1.0f; }

}  // namespace quill
