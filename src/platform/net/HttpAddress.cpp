#include "platform/net/HttpAddress.h"

#include "platform/os/Uri.h"

namespace quill {

bool IsHttpAddress(std::string_view url) {
    return (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) && IsOpenableUrl(url);
}

}  // namespace quill
