#pragma once
// Balancing numbers by name. Built from the "parameter" list in table order: a keyword that
// occurs twice keeps the later row's number. A missing key reads 0, so a flag reads off and a
// count, interval or duration reads 0. The look-up does not allocate: keys are string views.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "master/KeywordMap.h"
#include "master/entities/ParameterEntity.h"

namespace quill {

class ParameterService {
public:
    ParameterService() = default;
    explicit ParameterService(const std::vector<ParameterEntity>& parameters);

    // (Re)builds the map from a parameter list.
    void CacheMasterData(const std::vector<ParameterEntity>& parameters);

    // The number stored under key, or 0 when the key is absent.
    float GetParam(std::string_view key) const;

private:
    KeywordMap<float> ParameterDict;
};

// A balancing value used where an integer is needed: truncated toward zero (-0.9 -> 0), and
// held to the int32 range (NaN -> 0) so that bad data cannot overflow.
int32_t TruncateParam(float value);

// A balancing value used as a flag through truncation: on when it truncates to 1 (1.5 is on).
bool IsParamFlagOn(float value);

// A balancing value used as a flag by float comparison: on only at exactly 1.0 (1.5 is off).
bool IsParamExactlyOne(float value);

}  // namespace quill
