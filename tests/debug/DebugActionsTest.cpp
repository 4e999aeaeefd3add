/*
 * Checks the debug menu's clock arithmetic, its clock line and its command scripts through plain
 * function calls, without building a menu. Calendar steps are compared as formatted text, so one
 * string pins every field down to the second. The offset test works on the clock settings of
 * VelTimeUtil, which outlive a test, so it replaces them first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "common/VelTimeUtil.h"
#include "debug/DebugActions.h"

namespace quill {
namespace {

using namespace std::chrono;
using DebugMenu::ClockUnit;

VelDateTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    return local_days{year{y} / month{m} / day{d}} + hours(h) + minutes(min) + seconds(s);
}

TEST(DebugClock, CalendarArithmeticKeepsTheDayAndClampsToTheMonthsEnd) {
    struct Case { VelDateTime from; ClockUnit unit; int amount; const char* shown; };
    // Month and year steps land on the last valid day when the target month is shorter: 2026/01/31
    // plus one month gives 02/28, and 2024/02/29 plus one year gives 2025/02/28. The smaller units
    // carry normally, so 03/01 00:30 minus 31 minutes is 02/28 23:59.
    const Case cases[] = {
        {At(2026, 12, 31, 23, 59, 59), ClockUnit::Second, 1, "2027/01/01 00:00:00"},
        {At(2026, 12, 25, 10, 0, 0), ClockUnit::Hour, 1, "2026/12/25 11:00:00"},
        {At(2026, 3, 1, 0, 30, 0), ClockUnit::Minute, -31, "2026/02/28 23:59:00"},
        {At(2026, 1, 31, 8, 0, 0), ClockUnit::Month, 1, "2026/02/28 08:00:00"},
        {At(2024, 2, 29, 8, 0, 0), ClockUnit::Year, 1, "2025/02/28 08:00:00"},
        {At(2026, 1, 1, 0, 0, 0), ClockUnit::Day, -1, "2025/12/31 00:00:00"},
        {At(2026, 12, 15, 0, 0, 0), ClockUnit::Month, 1, "2027/01/15 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugMenu::FormatDateTime(DebugMenu::AddCalendar(c.from, c.unit, c.amount)), c.shown);
}

TEST(DebugClock, TheManualOffsetMovesWhatTheGameSeesAsNow) {
    // A frozen device clock makes the two GetNow readings differ by the manual offset alone.
    VelTimeUtil::SetDeviceClock([] { return At(2026, 12, 25, 12, 0, 0); });
    const int64_t device = VelTimeUtil::GetNow();
    VelTimeUtil::SetManualOffset(3600);
    EXPECT_EQ(VelTimeUtil::GetNow(), device + 3600);
    EXPECT_EQ(DebugMenu::ClockLine(), "設定時刻: 2026/12/25 13:00:00");
    VelTimeUtil::SetManualOffset(0);
    VelTimeUtil::SetDeviceClock(nullptr);
}

TEST(DebugScript, ACommandThatCannotRunStopsTheScriptAndSaysWhich) {
    struct Case { const char* script; const char* error; };
    const Case cases[] = {
        {"coins=2.5", "--debug \"coins=2.5\": \"2.5\" is not a whole number"},
        {"keys=", "--debug \"keys=\": \"\" is not a whole number"},
        {"stage=12x", "--debug \"stage=12x\": \"12x\" is not a whole number"},
        {"fly", "--debug \"fly\": unknown command"},
        {"clock+week", "--debug \"clock+week\": unknown clock unit \"week\""},
        {"retry=1", "--debug \"retry=1\": takes no value"},
        {";;clear", "--debug \"clear\": no round is running"},
    };
    // In ";;clear" the empty commands are passed over, and the error quotes only the command that
    // failed.
    for (const Case& c : cases) {
        const Outcome<> ran = DebugMenu::RunScript(c.script);
        EXPECT_FALSE(ran.ok()) << c.script;
        EXPECT_EQ(ran.error, c.error);
    }
    EXPECT_TRUE(DebugMenu::RunScript("").ok());
}

}  // namespace
}  // namespace quill
