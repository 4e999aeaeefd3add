#include "storage/PlayerColumn.h"

#include "storage/NumberText.h"

namespace quill {

std::string FieldValueText(int32_t value) { return std::to_string(value); }
std::string FieldValueText(int64_t value) { return std::to_string(value); }
std::string FieldValueText(float value) { return FormatFloatText(value); }
std::string FieldValueText(bool value) { return value ? "True" : "False"; }
std::string FieldValueText(const std::string& value) { return value; }

namespace {

// Stores a converted value into the field; false when the conversion gave nothing.
template <class Field, class Stored>
bool Assign(const std::optional<Stored>& converted, Field& field) {
    if (converted) field = static_cast<Field>(*converted);
    return converted.has_value();
}

}  // namespace

bool ReadFieldValue(const DataValue& value, int32_t& field) {
    return Assign(ConvertIntValue(value), field);
}
bool ReadFieldValue(const DataValue& value, int64_t& field) {
    return Assign(ConvertIntValue(value), field);
}
bool ReadFieldValue(const DataValue& value, float& field) {
    return Assign(ConvertFloatValue(value), field);
}
bool ReadFieldValue(const DataValue& value, bool& field) {
    return Assign(ConvertBoolValue(value), field);
}
bool ReadFieldValue(const DataValue& value, std::string& field) {
    return Assign(ConvertStringValue(value), field);
}

}  // namespace quill
