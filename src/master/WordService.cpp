/*
 * Builds the keyword map from the word rows and answers each lookup with its own string.
 */
#include "master/WordService.h"

namespace quill {

WordService::WordService(const std::vector<WordEntity>& words) { CacheMasterData(words); }

void WordService::CacheMasterData(const std::vector<WordEntity>& words) {
    // Emptied first: try_emplace keeps existing entries, so a rebuild would otherwise retain old
    // texts.
    WordDict = {};
    WordDict.reserve(words.size());
    for (const WordEntity& word : words) WordDict.try_emplace(word.Keyword, word.Text);
}

std::string WordService::GetWord(std::string_view key) const {
    const auto it = WordDict.find(key);
    if (it != WordDict.end()) return it->second;
    return "key :" + std::string(key) + " is none!";
}

}  // namespace quill
