#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every C++ source of this
# checkout, all cores in parallel, with the compile flags of the build in BUILD_DIR
# (default build). That build may be one of another checkout: its entries are taken
# over to this one's files. The fuzz targets are built only in the fuzz build, so they
# are checked with the flags of the grid library they are linked with. Fails on any
# finding (the configuration makes every warning an error), when a source has no
# entry to be checked with, and when clang-tidy did not run on every file; it says
# how many it checked. Without clang-tidy installed it says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if ! command -v run-clang-tidy >/dev/null || ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy: not installed, skipped"
  exit 0
fi
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "clang-tidy: no $build_dir/compile_commands.json (configure first)" >&2
  exit 1
fi
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build_dir/CMakeCache.txt" 2>/dev/null)
source_dir=${source_dir:-$PWD}

mapfile -t files < <(find app bench colormap cuts dialogs examples fuzz glview grid map plot \
  render tests -name '*.cpp' | sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The database clang-tidy reads: one entry per file of the list, with this checkout's
# paths; the files without one are named in $work/missing.
python3 - "$build_dir/compile_commands.json" "$source_dir" "$PWD" "$work" "${files[@]}" <<'EOF'
import json, os, re, sys
db_path, source, here, work, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
source = os.path.realpath(source)

def moved(text):
    # The other checkout's paths as this one's (the build's own folder stays).
    return re.sub(re.escape(source) + r'(?=/|\s|$)', here, text) if source != here else text

entries = {}
for e in json.load(open(db_path)):
    path = os.path.realpath(os.path.join(e['directory'], e['file']))
    if not path.startswith(source + '/'):
        continue  # generated sources in the build folder
    rel = os.path.relpath(path, source)
    if rel in entries:
        continue  # a source compiled twice (a checked copy of a library) is checked once
    e = dict(e)
    e['file'] = os.path.join(here, rel)
    for key in ('command',):
        if key in e:
            e[key] = moved(e[key])
    if 'arguments' in e:
        e['arguments'] = [moved(a) for a in e['arguments']]
    entries[rel] = e

# A fuzz target compiles as the grid library does: take one of its entries.
grid = next((e for rel, e in sorted(entries.items()) if rel.startswith('grid/')), None)
for rel in files:
    if rel.startswith('fuzz/') and grid is not None and rel not in entries:
        e = dict(grid)
        old = grid['file']
        e['file'] = os.path.join(here, rel)
        if 'command' in e:
            e['command'] = re.sub(r'\s-o\s+\S+', ' -o /dev/null', e['command']).replace(old, e['file'])
        if 'arguments' in e:
            e['arguments'] = [e['file'] if a == old else a for a in e['arguments']]
        entries[rel] = e

chosen = [entries[rel] for rel in files if rel in entries]
missing = [rel for rel in files if rel not in entries]
json.dump(chosen, open(os.path.join(work, 'compile_commands.json'), 'w'), indent=1)
open(os.path.join(work, 'missing'), 'w').write(''.join(m + '\n' for m in missing))
open(os.path.join(work, 'patterns'), 'w').write(
    ''.join('^' + re.escape(os.path.join(here, rel)) + '$\n' for rel in files if rel in entries))
EOF
if [ -s "$work/missing" ]; then
  echo "clang-tidy: no entry in $build_dir/compile_commands.json for $(wc -l <"$work/missing") of" \
    "${#files[@]} files:" >&2
  sed 's/^/  /' "$work/missing" >&2
  exit 1
fi
mapfile -t patterns <"$work/patterns"
log=$work/log
status=0
run-clang-tidy -p "$work" -j "${TIDY_JOBS:-$(nproc)}" "${patterns[@]}" >"$log" 2>&1 || status=$?
# run-clang-tidy prints the command line of every file it ran clang-tidy on.
checked=$(grep -c -E "^(\[[ 0-9/]+\] )?[^ ]*clang-tidy[^ ]* .* $PWD/" "$log" || true)
if [ "$status" -ne 0 ]; then
  # Without the list of checks it begins with and the lines of the files that were clean.
  awk '/^Enabled checks:/ { skip = 1; next } skip && /^$/ { skip = 0; next } !skip' "$log" |
    grep -v -e '^[0-9]* warnings\? generated\.' -e '^\(\[[ 0-9/]*\] \)\?[^ ]*clang-tidy[^ ]* ' \
      -e '^Suppressed' -e '^Use -header-filter' -e '^$' >&2 || true
  echo "clang-tidy: findings above ($checked of ${#files[@]} files checked)" >&2
  exit 1
fi
if [ "$checked" -ne "${#files[@]}" ]; then
  echo "clang-tidy: checked $checked of ${#files[@]} files" >&2
  exit 1
fi
echo "clang-tidy: $checked files checked, clean"
