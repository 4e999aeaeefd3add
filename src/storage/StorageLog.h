#pragma once
// Where the storage layer sends its few error texts. The game runs with the engine's log off,
// so by default nothing is written; tools and tests install a sink.

#include <functional>
#include <string>

namespace quill {

using StorageLogSink = std::function<void(const std::string& text)>;

void SetStorageErrorLog(StorageLogSink sink);  // an empty sink discards the texts
void LogStorageError(const std::string& text);

}  // namespace quill
