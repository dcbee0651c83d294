#!/usr/bin/env bash
# Runs bench_render's play-screen cases (the three layouts at 720x1280, 1080x1920 and 1440x2560) on two
# software-GL threads and on all of the machine's threads, and prints their figures as two tables: the
# rates (the game's, and each yardstick's measured in turns with it) with the game's share of each, then
# the pixels each pass rasterised and wrote per pixel. Every row is one run; the load average is the
# machine's when that case ended.
# Usage: scripts/bench-render-table.sh [BUILD_DIR]   (default: build; RelWithDebInfo is the reference)
# BENCH_FILTER narrows the cases (a --benchmark_filter pattern, default ^GameFrame/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench="$build/bench_render"
[ -x "$bench" ] || { echo "bench-render-table: $bench is not built" >&2; exit 1; }
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
filter=${BENCH_FILTER:-^GameFrame/}
for threads in 2 all; do
  echo "bench-render-table: LP_NUM_THREADS=$threads, load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
  run=("$bench" --benchmark_filter="$filter" --benchmark_out="$out/$threads.json" --benchmark_out_format=json)
  if [ "$threads" = all ]; then
    env -u LP_NUM_THREADS "${run[@]}" >"$out/$threads.log" 2>&1 || { cat "$out/$threads.log" >&2; exit 1; }
  else
    LP_NUM_THREADS=$threads "${run[@]}" >"$out/$threads.log" 2>&1 || { cat "$out/$threads.log" >&2; exit 1; }
  fi
done
python3 - "$out" "${type:-unknown}" "$(nproc)" <<'PY'
import json, re, sys

folder, build_type, cores = sys.argv[1], sys.argv[2], sys.argv[3]
passes = ["opaque", "ground", "see_through", "world_sprites", "interface"]
rows = []
for threads in ["2", "all"]:
    with open(f"{folder}/{threads}.json") as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("error_occurred"):
                print(f"{b['name']}: {b.get('error_message', 'skipped')}", file=sys.stderr)
                continue
            args = dict(re.findall(r"(\w+):(\d+)", b["name"]))
            rows.append((threads if threads == "2" else f"all ({cores})", args, b))

print(f"bench_render, {build_type} build; rates in frames per second, measured in turns in one context")
print()
print("| threads | size | level | scene scale | load | game | quad | ideal | bare | clear | ÷quad | ÷ideal | ÷bare | ÷clear "
      "| draw calls | triangles | bare triangles | interface share |")
print("|---" * 18 + "|")
for threads, a, b in rows:
    print(f"| {threads} | {a['w']}x{a['h']} | {a['level']} | {b['scale_pct']:.0f} % | {b.get('load_avg', 0):.1f} | {b['fps']:.1f} "
          f"| {b['quad_fps']:.0f} | {b['ideal_fps']:.0f} | {b['bare_fps']:.1f} | {b['clear_fps']:.0f} "
          f"| {b['of_quad']:.2f} | {b['of_ideal']:.2f} | {b['ratio']:.2f} | {b['of_clear']:.3f} "
          f"| {b['draw_calls']:.0f} | {b['triangles']:.0f} | {b['bare_triangles']:.0f} | {b['interface_share']:.3f} |")
print()
print("Pixels per pixel of the picture each pass draws into, rasterised / written (one counting frame each)")
print()
print("| threads | size | level | scene scale | all | " + " | ".join(p.replace("_", " ") for p in passes) + " |")
print("|---" * (5 + len(passes)) + "|")
for threads, a, b in rows:
    cells = [f"{b['px_' + p + '_rast']:.2f} / {b['px_' + p + '_written']:.2f}" for p in passes]
    print(f"| {threads} | {a['w']}x{a['h']} | {a['level']} | {b['scale_pct']:.0f} % | {b['px_rast']:.2f} / {b['px_written']:.2f} | "
          + " | ".join(cells) + " |")
PY
