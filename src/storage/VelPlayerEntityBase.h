#pragma once
// VelPlayerEntityBase: the base of the four player records. The records return their Id as
// Index; LogicallyDeleted is never stored, it lives only in memory.

#include "storage/VelEntityMaster.h"
#include "storage/ILogicalDeletable.h"

namespace quill {

class VelPlayerEntityBase : public VelEntityMaster, public ILogicalDeletable {
public:
    int Index() const override { return index_; }
    virtual void SetIndex(int index) { index_ = index; }
    bool LogicallyDeleted() const override { return logicallyDeleted_; }
    void SetLogicallyDeleted(bool deleted) override { logicallyDeleted_ = deleted; }

    bool operator==(const VelPlayerEntityBase& other) const {
        return index_ == other.index_ && logicallyDeleted_ == other.logicallyDeleted_;
    }

private:
    int index_ = 0;
    bool logicallyDeleted_ = false;
};

}  // namespace quill
