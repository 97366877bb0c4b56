/*
 * Maps the fetch enums to fixed lower-case words, returned as string literals that the caller must
 * not free.
 */
#include "services/remoteconfig/RemoteConfigService.h"

namespace strata {

const char* FetchTaskStatusName(FetchTaskStatus status) {
    switch (status) {
        case FetchTaskStatus::Completed: return "completed";
        case FetchTaskStatus::Cancelled: return "cancelled";
        case FetchTaskStatus::Faulted: return "faulted";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; without it the
    // function would end with no return value.
    return "completed";
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "success";
        case LastFetchStatus::Failure: return "failure";
        case LastFetchStatus::Pending: return "pending";
    }
    return "failure";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None: return "none";
        case FetchFailureReason::Throttled: return "throttled";
        case FetchFailureReason::Error: return "error";
        case FetchFailureReason::Other: return "other";
    }
    return "none";
}

}  // namespace strata
