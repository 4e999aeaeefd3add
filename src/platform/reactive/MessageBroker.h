#pragma once
// MessageBroker: the app-wide message bus of string messages (event names).
//
//   MessageBroker::Default()   the one bus of the process; it outlives scenes and worlds
//   Publish(message)           delivers at once to every receiver, in subscription order
//   Receive()                  the stream of published messages; bind it to its object (AddTo)
//
// Main thread only.

#include <string>

#include "platform/reactive/Subject.h"

namespace quill {

class MessageBroker {
public:
    static MessageBroker& Default();

    void Publish(const std::string& message) { messages_.OnNext(message); }
    Observable<std::string> Receive() const { return messages_.AsObservable(); }
    bool HasReceivers() const { return messages_.HasObservers(); }

private:
    Subject<std::string> messages_;
};

}  // namespace quill
