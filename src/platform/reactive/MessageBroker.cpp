/*
 * Holds the process's single broker, built on the first Default() call.
 */
#include "platform/reactive/MessageBroker.h"

namespace quill {

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

}  // namespace quill
