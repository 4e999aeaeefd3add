#include "monetization/AdService.h"

namespace quill {

void AdService::ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) {
    if (onFailed) onFailed();
}

}  // namespace quill
