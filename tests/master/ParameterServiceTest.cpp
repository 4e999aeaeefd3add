/*
 * Checks keyword lookups and the numeric readings of parameter values. The lookup tests build a
 * service from Param rows and query it through GetParam, covering repeated keywords, absent keys,
 * a rebuild and heap use. The last test sends one table of floats through the free functions that
 * turn a value into an integer or a flag.
 */
#include "master/ParameterService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/AllocationCounter.h"

namespace quill {
namespace {

ParameterEntity Param(int32_t id, const char* keyword, float number) {
    ParameterEntity p;
    p.Id = id;
    p.Keyword = keyword;
    p.Number = number;
    return p;
}

TEST(ParameterService, LaterRowOfTheSameKeywordWins) {
    const ParameterService service({Param(1, "speed_up_rate", 1.5f), Param(2, "vault_time", 0.4f),
                                    Param(3, "speed_up_rate", 2.0f)});
    EXPECT_FLOAT_EQ(service.GetParam("speed_up_rate"), 2.0f);
    EXPECT_FLOAT_EQ(service.GetParam("vault_time"), 0.4f);
}

TEST(ParameterService, MissingKeyReadsZeroAndKeysAreOrdinal) {
    const ParameterService service({Param(1, "ray_distance", 3.0f)});
    // Keys match exactly, so a trailing space or another letter case is a miss, and a miss reads
    // the same as a stored 0.
    EXPECT_EQ(service.GetParam("ray_distance "), 0.0f);
    EXPECT_EQ(service.GetParam("Ray_Distance"), 0.0f);
    EXPECT_EQ(service.GetParam(""), 0.0f);
    EXPECT_EQ(ParameterService().GetParam("ray_distance"), 0.0f);
}

TEST(ParameterService, RebuildingReplacesEveryValue) {
    ParameterService service({Param(1, "a", 1.0f), Param(2, "b", 2.0f)});
    service.CacheMasterData({Param(1, "a", 5.0f)});
    EXPECT_FLOAT_EQ(service.GetParam("a"), 5.0f);
    EXPECT_EQ(service.GetParam("b"), 0.0f);
}

TEST(ParameterService, LookUpAllocatesNothingOnHitOrMiss) {
    std::vector<ParameterEntity> parameters;
    // The names looked up below have 23 characters or more, too long for the usual small-string
    // buffers, so a temporary std::string would show in the count.
    for (int i = 0; i < 120; ++i) parameters.push_back(Param(i, ("key_with_a_long_name_" + std::to_string(i)).c_str(), 1.0f));
    const ParameterService service(parameters);
    const size_t before = test::AllocationCount();
    float sum = service.GetParam("key_with_a_long_name_77") + service.GetParam("no_such_key_with_a_long_name");
    EXPECT_EQ(test::AllocationCount(), before);
    EXPECT_FLOAT_EQ(sum, 1.0f);
}

TEST(ParameterService, TruncationAndFlagsReadBalancingValues) {
    struct Case {
        float value;
        int32_t truncated;
        bool flagByTruncation;
        bool flagByFloat;
    };
    // Truncation goes toward zero, so 1.5 gives 1 and -0.9 gives 0. Out-of-range values clamp:
    // 2147483520 is the largest float below 2147483648.
    const Case cases[] = {
        {1.0f, 1, true, true},
        {1.5f, 1, true, false},
        {0.999f, 0, false, false},
        {2.0f, 2, false, false},
        {-0.9f, 0, false, false},
        {-1.0f, -1, false, false},
        {0.0f, 0, false, false},
        {1e20f, 2147483520, false, false},
        {-1e20f, std::numeric_limits<int32_t>::min(), false, false},
        {std::nanf(""), 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateParam(c.value), c.truncated) << c.value;
        EXPECT_EQ(IsParamFlagOn(c.value), c.flagByTruncation) << c.value;
        EXPECT_EQ(IsParamExactlyOne(c.value), c.flagByFloat) << c.value;
    }
}

}  // namespace
}  // namespace quill
