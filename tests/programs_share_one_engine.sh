#!/usr/bin/env bash
# The programs of the test build share the one engine of the shared game library: a program that
# linked the engine's static libraries as well would run a second engine, with its own entities,
# clock and scene, beside the library's. Two of the engine's own functions (one of the runtime, one
# of the platform layer) are looked for: the library defines both, no program either.
# Usage: programs_share_one_engine.sh <game library> <program>...
set -uo pipefail
engine=' [Tt] (_ZN9OstrumEcs14NodesCollector12AddAnnouncedE[^$]*|_ZN8Platform4Time5ResetEv)$'
library=$1
shift
found=$(nm --defined-only "$library" | grep -cE "$engine")
if [ "$found" -ne 2 ]; then
  echo "$library defines $found of the engine's two looked-for functions: the names to look for are out of date" >&2
  exit 1
fi
status=0
for program in "$@"; do
  if nm --defined-only "$program" | grep -E "$engine" >/dev/null; then
    echo "$program holds its own copy of the engine" >&2
    status=1
  fi
done
exit $status
