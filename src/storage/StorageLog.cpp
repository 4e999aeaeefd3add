/*
 * Passes storage error texts to one process-wide sink, which starts empty and then drops them.
 */
#include "storage/StorageLog.h"

#include <utility>

namespace quill {
namespace {

StorageLogSink& Sink() {
    static StorageLogSink sink;
    return sink;
}

}  // namespace

void SetStorageErrorLog(StorageLogSink sink) { Sink() = std::move(sink); }

void LogStorageError(const std::string& text) {
    if (Sink()) Sink()(text);
}

}  // namespace quill
