#!/usr/bin/env bash
# Times the build against its reference, one compile of a file that includes the test framework,
# the JSON library and fmt, made with the flags the project compiles its tests with. Then a cold
# build of a fresh configuration (no compiler cache), and the rebuild after touching the game
# object header. Prints each wall time and its ratio to the reference, and to the same compile
# with -O2 -g, the flags of the whole build before the tests and the debug information got
# lighter ones.
# Usage: bench/build_time.sh [parallel jobs, default nproc]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-$(nproc)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset CMAKE_CXX_COMPILER_LAUNCHER

seconds() {  # runs the command, prints its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }'
}

cmake -S "$root" -B "$work/build" -G Ninja >/dev/null

cat >"$work/reference.cpp" <<'EOF'
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(Reference, FormatsAndParses) {
  const auto doc = nlohmann::ordered_json::parse(R"({"a":1,"b":"two"})");
  EXPECT_EQ(fmt::format("{}-{}", doc["a"].get<int>(), doc["b"].get<std::string>()), "1-two");
}
EOF
# The compile command of a test source, turned to the reference: same compiler, flags and
# definitions, without the precompiled header.
reference_command="$(python3 - "$work" <<'EOF'
import json, shlex, sys
work = sys.argv[1]
for entry in json.load(open(f"{work}/build/compile_commands.json")):
    if "/tests/platform/text/" in entry["file"]:
        args = shlex.split(entry["command"])
        out, skip = [], False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-include", "-o", "-c"):
                skip = True
                continue
            if a == "-Winvalid-pch" or a == entry["file"]:
                continue
            out.append(a)
        print(shlex.join(out + ["-o", f"{work}/reference.o", "-c", f"{work}/reference.cpp"]))
        break
EOF
)"

median_of_three() {
  local runs=()
  for _ in 1 2 3; do runs+=("$(seconds sh -c "$1")"); done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}
reference="$(median_of_three "$reference_command")"
heavy_reference="$(median_of_three "$reference_command -O2 -g")"
cold="$(seconds cmake --build "$work/build" --parallel "$jobs")"
steps_cold="$(grep -c '^\[' "$work/last.log" || true)"
touch "$root/src/platform/engine/game_object.h"
touched="$(seconds cmake --build "$work/build" --parallel "$jobs")"
steps_touched="$(grep -c '^\[' "$work/last.log" || true)"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
printf 'reference compile: %s s with the tests'"'"' flags, %s s with -O2 -g (medians of three)\n' "$reference" "$heavy_reference"
printf 'cold build: %s s, %s steps: %sx the reference, %sx the one with -O2 -g\n' "$cold" "$steps_cold" \
  "$(ratio "$cold" "$reference")" "$(ratio "$cold" "$heavy_reference")"
printf 'after touching src/platform/engine/game_object.h: %s s, %s steps: %sx the reference, %sx the one with -O2 -g\n' \
  "$touched" "$steps_touched" "$(ratio "$touched" "$reference")" "$(ratio "$touched" "$heavy_reference")"
echo "(parallel jobs: $jobs)"
