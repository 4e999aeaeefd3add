/*
 * Checks how rows of loosely typed cells become typed master records. Each test builds a DataRow
 * by column name, passes it to one of the converters and looks at either the record or the missing
 * result. The first tests fix the rules for int, float, bool and string columns, using one real
 * field for each; the later ones check that whole records read the right columns. The kinds differ
 * in strictness: an int column needs a stored integer, while the other three read NULL or an
 * absent column as zero, false or empty text.
 */
#include "master/MasterConversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quill {
namespace {

// Cells left out of the list stay absent from the row, which is a different case from a cell that
// holds NULL.
DataRow Row(std::initializer_list<std::pair<const char*, DataValue>> cells) {
    DataRow row;
    for (const auto& [column, value] : cells) row.Set(column, value);
    return row;
}

// The conversion kinds, each checked through a real record field: "number_and" of a parameter
// (float), "is_test_and" of an A/B row (bool), "coin" of a box (int), "keyword" (string).
struct KindCase {
    const char* what;
    // Ignored when the column is left out; those cases put NULL here as a filler.
    DataValue stored;
    bool absent;          // leave the column out of the row
    bool converts;
    // Compared only when the row converts, so the failing cases simply carry 0.
    double expected;      // for int, float and bool (1/0)
};

TEST(EntityConversion, IntColumnMustHoldAStoredInteger) {
    // Nothing is coerced here: the real 3.0 and the text "3" both fail although their value is
    // whole. NULL and an absent column fail too, so a gap in the data rejects the row instead of
    // giving a box worth 0 coins.
    const KindCase cases[] = {
        {"integer", int32_t{7}, false, true, 7},
        {"negative integer", int32_t{-3}, false, true, -3},
        {"real with integral value", 3.0, false, false, 0},
        {"numeric text", std::string("3"), false, false, 0},
        {"NULL", std::monostate{}, false, false, 0},
        {"absent", std::monostate{}, true, false, 0},
    };
    for (const KindCase& c : cases) {
        DataRow row = Row({{"id", int32_t{1}}});
        if (!c.absent) row.Set("coin", c.stored);
        const auto box = ConvertToBoxCoinEntity(row);
        // An assertion stops the test on a mismatch, and the check below still has to allow for
        // the cases where no record is expected.
        ASSERT_EQ(box.has_value(), c.converts) << c.what;
        if (box) {
            EXPECT_EQ(box->Coin, c.expected) << c.what;
        }
    }
}

TEST(EntityConversion, FloatColumnTakesAnyNumberAndReadsAbsentAsZero) {
    // Text is accepted only if all of it, apart from surrounding blanks, is a finite number: "
    // -1e-1 " gives -0.1, while "2.5x" and "nan" fail. Empty text fails as well, unlike NULL,
    // which reads as zero. The real 1e50 is a valid double but lies beyond the largest float,
    // about 3.4e38, so it is refused rather than turned into infinity.
    const KindCase cases[] = {
        {"integer", int32_t{2}, false, true, 2.0},
        {"real", 2.5, false, true, 2.5},
        {"numeric text", std::string("2.5"), false, true, 2.5},
        {"text with blanks, sign and exponent", std::string(" -1e-1 "), false, true, -0.1},
        {"text with plus sign", std::string("+4"), false, true, 4.0},
        {"NULL", std::monostate{}, false, true, 0.0},
        {"absent", std::monostate{}, true, true, 0.0},
        {"word", std::string("fast"), false, false, 0},
        {"empty text", std::string(""), false, false, 0},
        {"text nan", std::string("nan"), false, false, 0},
        {"text with trailing junk", std::string("2.5x"), false, false, 0},
        {"real beyond float range", 1e50, false, false, 0},
        {"blob", std::vector<uint8_t>{1, 2}, false, false, 0},
    };
    for (const KindCase& c : cases) {
        // The other columns are filled with valid values, so only "number_and" can decide whether
        // the row converts.
        DataRow row = Row({{"id", int32_t{1}}, {"keyword", std::string("speed")}});
        if (!c.absent) row.Set("number_and", c.stored);
        const auto parameter = ConvertToParameterEntity(row);
        ASSERT_EQ(parameter.has_value(), c.converts) << c.what;
        if (parameter) {
            EXPECT_FLOAT_EQ(parameter->Number, static_cast<float>(c.expected)) << c.what;
        }
    }
}

TEST(EntityConversion, BoolColumnTakesIntegersAndTrueFalseTextInAnyCase) {
    // Any nonzero integer is true, as 5 shows, but text must spell true or false. The text "1"
    // therefore fails where the integer 1 passes.
    const KindCase cases[] = {
        {"1", int32_t{1}, false, true, 1},
        {"0", int32_t{0}, false, true, 0},
        {"5", int32_t{5}, false, true, 1},
        {"True", std::string("True"), false, true, 1},
        {"false", std::string("false"), false, true, 0},
        {"TRUE", std::string("TRUE"), false, true, 1},
        {"NULL", std::monostate{}, false, true, 0},
        {"absent", std::monostate{}, true, true, 0},
        {"text 1", std::string("1"), false, false, 0},
        {"yes", std::string("yes"), false, false, 0},
    };
    for (const KindCase& c : cases) {
        DataRow row = Row({{"id", int32_t{1}}, {"keyword", std::string("test_half_time")}});
        if (!c.absent) row.Set("is_test_and", c.stored);
        const auto abTest = ConvertToABTestEntity(row);
        ASSERT_EQ(abTest.has_value(), c.converts) << c.what;
        if (abTest) {
            // Comparing expected with 0 turns the table's number into a bool.
            EXPECT_EQ(abTest->IsTest, c.expected != 0) << c.what;
        }
    }
}

TEST(EntityConversion, StringColumnKeepsTheTextAndReadsNullOrAbsentAsEmpty) {
    // The blanks and the apostrophe must come through untouched, since string columns are neither
    // trimmed nor escaped.
    const auto named = ConvertToWordEntity(Row({{"id", int32_t{1}}, {"keyword", std::string(" a'b ")},
                                                {"text", std::monostate{}}}));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Keyword, " a'b ");
    EXPECT_EQ(named->Text, "");
    // An integer in a string column becomes its decimal text, and the keyword left out of this row
    // reads as empty.
    const auto numeric = ConvertToWordEntity(Row({{"id", int32_t{2}}, {"text", int32_t{12}}}));
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->Keyword, "");
    EXPECT_EQ(numeric->Text, "12");
    // A blob has no text form here, so the whole row is refused.
    EXPECT_FALSE(ConvertToWordEntity(Row({{"id", int32_t{1}}, {"text", std::vector<uint8_t>{0}}})));
}

TEST(EntityConversion, StageOrderWithARealCourseIdFailsAndSaysWhy) {
    // Every other cell is valid, so the real 3.0 in "stage_id_and" is the only possible cause of
    // the failure.
    DataRow row = Row({{"id", int32_t{4}}, {"assort_id", int32_t{1}}, {"stage_id_and", 3.0},
                       {"coin", int32_t{100}}, {"normal_skin_parameter", int32_t{1}},
                       {"item_parameter", int32_t{1}}, {"time_id", int32_t{1}},
                       {"limit_time_and", int32_t{45}}, {"bg_id", int32_t{1}}, {"skill_param_and", int32_t{1}}});
    std::string error;
    EXPECT_FALSE(ConvertToStageOrderEntity(row, &error));
    // The message names the column, the type wanted and the stored type with its value; the value
    // prints as 3, without a fraction.
    EXPECT_EQ(error, "column \"stage_id_and\": expected an integer, found REAL 3");

    // Setting the column again replaces the cell, and the same row then converts, which proves
    // that the stored type was the only obstacle.
    row.Set("stage_id_and", int32_t{3});
    EXPECT_TRUE(ConvertToStageOrderEntity(row, &error));
}

TEST(EntityConversion, StageOrderReadsThePlatformColumns) {
    // Both platform columns are present with different values, 7 and 99, so a StageId of 7 shows
    // that the "_and" column was read. The row also mixes bool forms: the text "True" for one flag
    // and the integer 1 for another.
    const auto order = ConvertToStageOrderEntity(Row({
        {"id", int32_t{12}}, {"assort_id", int32_t{2}}, {"stage_id_and", int32_t{7}}, {"stage_id_ios", int32_t{99}},
        {"coin", int32_t{150}}, {"normal_skin_parameter", int32_t{3}}, {"item_parameter", int32_t{4}},
        {"is_show_ads_and", std::string("True")}, {"time_id", int32_t{2}}, {"limit_time_and", int32_t{60}},
        {"is_show_key", int32_t{1}}, {"chase_start_rate", 0.25}, {"player_escape_touch_time_and", 1.5},
        {"bg_id", int32_t{5}}, {"half_time_gimmick_ids_and", std::string("3,4")}, {"skill_param_and", int32_t{6}},
    }));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Id, 12);
    EXPECT_EQ(order->AssortId, 2);
    EXPECT_EQ(order->StageId, 7);
    EXPECT_EQ(order->Coin, 150);
    EXPECT_EQ(order->NormalSkinParameter, 3);
    EXPECT_EQ(order->ItemParameter, 4);
    EXPECT_TRUE(order->IsShowAds);
    EXPECT_EQ(order->TimeId, 2);
    EXPECT_EQ(order->LimitTime, 60);
    EXPECT_TRUE(order->IsShowKey);
    EXPECT_FLOAT_EQ(order->ChaseStartRate, 0.25f);
    EXPECT_FLOAT_EQ(order->PlayerEscapeTouchTime, 1.5f);
    EXPECT_EQ(order->BgId, 5);
    // The id list stays one piece of text; the conversion does not split it at the comma.
    EXPECT_EQ(order->HalfTimeGimmickIds, "3,4");
    EXPECT_EQ(order->SkillParam, 6);
}

TEST(EntityConversion, SkinTypeIsTheStoredNumber) {
    auto skin = [](int32_t type) {
        return ConvertToSkinEntity(Row({{"id", int32_t{1}}, {"skin_type", type}, {"sort_order", int32_t{1}},
                                        {"release_order", int32_t{1}}, {"coin", int32_t{0}},
                                        {"version_android", std::string("1.2.0")}}));
    };
    ASSERT_TRUE(skin(2));
    EXPECT_EQ(skin(2)->SkinType, SkinType::Item);
    EXPECT_EQ(skin(2)->Version(), "1.2.0");
    // The number is cast without a range check: 9 is kept as it stands and does not fail the row,
    // so code that switches on the type has to cope with values it does not know.
    EXPECT_EQ(static_cast<int32_t>(skin(9)->SkinType), 9);
}

TEST(EntityConversion, NpcChaseFillsEveryMovementValueFromItsColumn) {
    const char* columns[] = {"move_speed", "climb_speed", "min_research_time", "max_research_time",
                             "imitate_escape_radius", "rotate_speed", "big_jump_power", "small_jump_power",
                             "big_jump_speed", "small_jump_speed", "big_jump_gravity", "small_jump_gravity"};
    DataRow row = Row({{"id", int32_t{1}}});
    // Each column gets its own number from 1 to 12, so two swapped columns or fields show up as a
    // wrong value. The order of the names above must match the order of the fields read below.
    for (int i = 0; i < 12; ++i) row.Set(columns[i], static_cast<double>(i + 1));
    const auto chase = ConvertToParkourNpcChaseEntity(row);
    ASSERT_TRUE(chase);
    const float read[] = {chase->MoveSpeed, chase->ClimbSpeed, chase->MinResearchTime, chase->MaxResearchTime,
                          chase->ImitateEscapeRadius, chase->RotateSpeed, chase->BigJumpPower, chase->SmallJumpPower,
                          chase->BigJumpSpeed, chase->SmallJumpSpeed, chase->BigJumpGravity, chase->SmallJumpGravity};
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(read[i], static_cast<float>(i + 1)) << columns[i];
}

TEST(EntityConversion, VersionRowReadsEveryColumn) {
    // The iOS and Android texts differ on purpose, so reading one platform's column into the
    // other's field would fail.
    const auto version = ConvertToVersionEntity(Row({
        {"id", int32_t{1}}, {"load_new_master_version", std::string("1.5.0")}, {"game_version", int32_t{8}},
        {"min_version_ios", std::string("1.0.0")}, {"min_version_android", std::string("1.1.0")},
        {"force_update_link_ios", std::string("ios-store")}, {"force_update_link_android", std::string("play-store")},
        {"every_time_update", int32_t{1}},
    }));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->LoadNewMasterVersion, "1.5.0");
    EXPECT_EQ(version->GameVersion, 8);
    EXPECT_EQ(version->MinVersionIos, "1.0.0");
    EXPECT_EQ(version->MinVersionAndroid, "1.1.0");
    EXPECT_EQ(version->ForceUpdateLinkIos, "ios-store");
    EXPECT_EQ(version->ForceUpdateLinkAndroid, "play-store");
    EXPECT_EQ(version->EveryTimeUpdate, 1);
    // "every_time_update" is an int column: missing, the row fails.
    EXPECT_FALSE(ConvertToVersionEntity(Row({{"id", int32_t{1}}, {"game_version", int32_t{8}}})));
}

TEST(EntityConversion, EnhanceTablesShareTheirColumns) {
    // One row feeds both converters, because the two records read the same column names and differ
    // in the table they belong to.
    const DataRow row = Row({{"id", int32_t{3}}, {"rate", 1.25}, {"cost", int32_t{500}}});
    const auto power = ConvertToPowerEnhanceEntity(row);
    const auto income = ConvertToIncomeEnhanceEntity(row);
    ASSERT_TRUE(power && income);
    EXPECT_EQ(power->Id, 3);
    EXPECT_FLOAT_EQ(income->Rate, 1.25f);
    EXPECT_EQ(income->Cost, 500);
    EXPECT_EQ(PowerEnhanceEntity::TableName, "power_enhance");
    EXPECT_EQ(IncomeEnhanceEntity::TableName, "income_enhance");
}

TEST(EntityConversion, AnUnknownRecordTypeYieldsNoRecord) {
    struct NotARecord {};
    std::string error;
    // A type without a conversion still compiles and fails only at run time, with a message, so a
    // forgotten converter is noticed when it is called and not when it is built.
    EXPECT_FALSE(ConvertToEntity<NotARecord>(Row({{"id", int32_t{1}}}), &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace quill
