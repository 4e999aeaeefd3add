#include "round/InGameDebug.h"

#include "platform/assets/ObjectTree.h"

namespace quill {

// Nothing to read: the component has no fields.
QUILL_COMPONENT_READER(InGameDebug, [](InGameDebug&, const Fields&) {});

}  // namespace quill
