#pragma once
// MasterKeys: every name the game looks up in the master data by a literal key — the balancing
// parameters, the words (texts and colour codes), the A/B flag keywords, the identifiers of
// "sdk_ids" and the item type names that gimmick rows must use. The master lint checks the
// tables against these lists; a test scans the game's sources so that no key is read that the
// lists do not name.

#include <span>
#include <string_view>

namespace quill::MasterKeys {

// Keys of "parameter" that the game reads (ParameterService::GetParam).
std::span<const std::string_view> ParameterKeys();
// Keys of "word" that the game reads (WordService::GetWord).
std::span<const std::string_view> WordKeys();
// The word keys whose text is parsed as a colour code.
bool IsColourWord(std::string_view key);
// Keywords of "ab_test" (ABTestService's fifteen flags).
std::span<const std::string_view> ABTestKeywords();
// Keywords of "sdk_ids" the ad service looks up.
std::span<const std::string_view> SdkIdKeywords();
// The item types a gimmick can name (its objects on the course are items of that type).
std::span<const std::string_view> GimmickItemTypeNames();

}  // namespace quill::MasterKeys
