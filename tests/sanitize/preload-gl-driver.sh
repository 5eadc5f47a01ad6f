#!/usr/bin/env bash
# Runs one test program of the sanitizer build with Mesa's driver loaded from the
# start. Mesa unloads its driver when the last display closes; the leak check at
# exit then meets the driver's one-time allocations with no module to name, so no
# suppression could match them. Kept loaded, they stay reachable and unreported.
# libasan must come first in the preload list.
set -euo pipefail
asan=$(ldconfig -p | awk '!found && /libasan\.so\.8 / { print $NF; found = 1 }')
driver=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
export LD_PRELOAD="$asan $driver${LD_PRELOAD:+ $LD_PRELOAD}"
exec "$@"
