/*
 * Pins what a word look-up returns for a stored key, a missing key, a repeated keyword and an
 * empty text.
 */
#include "master/WordService.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

WordEntity Word(int32_t id, const char* keyword, const char* text) {
    WordEntity w;
    w.Id = id;
    w.Keyword = keyword;
    w.Text = text;
    return w;
}

TEST(WordService, AbsentKeyNamesItselfInTheFallbackText) {
    const WordService service({Word(1, "escape_desc", "Run!")});
    EXPECT_EQ(service.GetWord("escape_desc"), "Run!");
    EXPECT_EQ(service.GetWord("abc"), "key :abc is none!");
    // With no rows at all even the empty key takes the fallback, which then has nothing between
    // the colon and the space.
    EXPECT_EQ(WordService().GetWord(""), "key : is none!");
}

TEST(WordService, DuplicateKeywordKeepsTheFirstRow) {
    const WordService service({Word(1, "chase_desc", "Catch them"), Word(2, "chase_desc", "Other")});
    EXPECT_EQ(service.GetWord("chase_desc"), "Catch them");
}

TEST(WordService, AnEmptyTextIsAStoredWordNotAMissingOne) {
    const WordService service({Word(1, "good_comment_1", "")});
    // The keyword decides whether a word exists; an empty text must not trigger the fallback.
    EXPECT_EQ(service.GetWord("good_comment_1"), "");
}

}  // namespace
}  // namespace quill
