#pragma once
// VelEntityMaster: the base of every record read from a table, master and player alike.

namespace quill {

class VelEntityMaster {
public:
    virtual ~VelEntityMaster() = default;
};

}  // namespace quill
