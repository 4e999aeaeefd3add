#pragma once
// The conversion kinds a stored value is read back with (one per field type of a record):
//   int     the value must be an integer; absent or anything else fails the row
//   float   numeric conversion of an integer, a real or a numeric text; absent is 0
//   bool    an integer is true when non-zero; a text must be "True" or "False" in any letter
//           case; absent is false
//   string  the stored text as is; absent or NULL is the empty text
// A conversion that fails gives nothing, and the caller drops the whole row.

#include <cstdint>
#include <optional>
#include <string>

#include "storage/DataTable.h"

namespace quill {

std::optional<int32_t> ConvertIntValue(const DataValue& value);
std::optional<float> ConvertFloatValue(const DataValue& value);
std::optional<bool> ConvertBoolValue(const DataValue& value);
std::optional<std::string> ConvertStringValue(const DataValue& value);

}  // namespace quill
