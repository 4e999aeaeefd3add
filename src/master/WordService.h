#pragma once
// Tunable texts and colour codes by name, built from the "word" list. Keywords should be
// unique; when one occurs twice the first row is kept and boot goes on. A missing key gives
// the text "key :" + key + " is none!", shown as is (as a colour code it parses to all zero).

#include <string>
#include <string_view>
#include <vector>

#include "master/KeywordMap.h"
#include "master/entities/WordEntity.h"

namespace quill {

class WordService {
public:
    WordService() = default;
    explicit WordService(const std::vector<WordEntity>& words);

    // (Re)builds the map from a word list.
    void CacheMasterData(const std::vector<WordEntity>& words);

    // The text stored under key, or the fallback text naming the key.
    std::string GetWord(std::string_view key) const;

private:
    KeywordMap<std::string> WordDict;
};

}  // namespace quill
