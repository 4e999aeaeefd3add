#include "monetization/AnalyticsService.h"

namespace quill {

Routine AnalyticsService::RemoteConfigsReady() {
    co_await WaitForSecondsRealtime(2.0);
}

}  // namespace quill
