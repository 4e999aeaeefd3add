/*
 * Gives each supported field type its save text through an overload, which FieldTexts picks by the
 * member's type.
 */
#include "storage/PlayerColumn.h"

#include "storage/NumberText.h"

namespace quill {

std::string FieldValueText(int32_t value) { return std::to_string(value); }
std::string FieldValueText(int64_t value) { return std::to_string(value); }
std::string FieldValueText(float value) { return FormatFloatText(value); }
// A spelling that ConvertBoolValue reads back.
std::string FieldValueText(bool value) { return value ? "True" : "False"; }
std::string FieldValueText(const std::string& value) { return value; }

}  // namespace quill
