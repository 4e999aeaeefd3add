#pragma once
// The base of every record, master and player. Records are plain data: they are filled from a
// table row (EntityConversion.h), owned by the master data model and shared read-only.

namespace quill {

struct VelEntityMaster {};

}  // namespace quill
