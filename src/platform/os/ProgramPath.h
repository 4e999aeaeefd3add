#pragma once
// FindOnPath: where a program would be started from — the first executable file called
// `name` in the folders of PATH (/usr/bin:/bin when PATH is unset); empty when there is none.

#include <string>

namespace quill {

std::string FindOnPath(const std::string& name);

}  // namespace quill
