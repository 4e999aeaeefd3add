#pragma once
// ILogicalDeletable: a record that can be marked deleted in memory while it is still written
// back with its list.

namespace quill {

class ILogicalDeletable {
public:
    virtual ~ILogicalDeletable() = default;
    virtual int Index() const = 0;               // the record's position key (its id)
    virtual bool LogicallyDeleted() const = 0;   // marked deleted in memory
    virtual void SetLogicallyDeleted(bool deleted) = 0;
};

}  // namespace quill
