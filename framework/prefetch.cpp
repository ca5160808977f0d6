/*
 * Asks Windows whether the processor has SSE, which prefetching needs.
 */
#include "framework/prefetch.h"

#include <windows.h>

namespace cw {

bool ProcessorPrefetches() { return IsProcessorFeaturePresent(PF_XMMI_INSTRUCTIONS_AVAILABLE) != FALSE; }

}  // namespace cw
