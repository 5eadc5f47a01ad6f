#!/bin/bash
# Batch pictures of the same files by psiview and by gnuplot's png terminal, the
# contenders interleaved in one run, each repeated: wall time, peak resident memory
# and minor page faults of the whole process (GNU time), the load average beside;
# and, as the floor under any picture made with Mesa's llvmpipe, bench/mesa_floor.
# Usage: bench/snapshot_vs_gnuplot.sh [BUILD_DIR] [REPEATS]   (under xvfb-run)
set -u
build=${1:-build}
repeats=${2:-5}
psiview=$build/app/psiview
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# n x n points of x y Psi, x fastest, a blank line after each row (the grid form
# both programs read), with the two-line header of the load benchmark.
make_grid() {
  awk -v n="$1" 'BEGIN {
    printf "# x y Psi\n# nx = %d, ny = %d, Lx = 5, Ly = 5\n", n, n
    s = 10.0 / (n - 1)
    for (iy = 0; iy < n; ++iy) {
      y = -5 + iy * s
      for (ix = 0; ix < n; ++ix) {
        x = -5 + ix * s
        printf "%.8e %.8e %.8e\n", x, y, x * y * exp(-(x * x + y * y) / 2)
      }
      printf "\n"
    }
  }' > "$2"
}

make_grid 201 "$dir/g201.dat"
make_grid 2001 "$dir/g2001.dat"
have_gnuplot=1
command -v gnuplot > /dev/null || {
  have_gnuplot=0
  echo "gnuplot missing (Debian: gnuplot-nox): its contenders skipped"
}

gnuplot_script() { # file, style, out
  printf "set term png size 673,470\nset output '%s'\nsplot '%s' using 1:2:3 with %s\n" \
    "$3" "$1" "$2" > "$dir/plot.gp"
}

measure() { # name, command...
  local name=$1
  shift
  /usr/bin/time -f "$name %e s %M KB peak %R minor-faults" "$@" 2>&1 > /dev/null | tail -1
}

for ((i = 1; i <= repeats; ++i)); do
  echo "# repetition $i, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  # The floor under any llvmpipe picture: a GL context, one triangle, a read-back.
  [ -x "$build/bench/mesa_floor" ] && measure "mesa-floor" "$build/bench/mesa_floor"
  measure "psiview-201-points" "$psiview" --snapshot "$dir/p.png" "$dir/g201.dat"
  if ((have_gnuplot)); then
    gnuplot_script "$dir/g201.dat" points "$dir/g.png"
    measure "gnuplot-201-points" gnuplot "$dir/plot.gp"
  fi
  measure "psiview-201-surface" "$psiview" --snapshot "$dir/p.png" --plot 2 "$dir/g201.dat"
  if ((have_gnuplot)); then
    gnuplot_script "$dir/g201.dat" pm3d "$dir/g.png"
    measure "gnuplot-201-surface" gnuplot "$dir/plot.gp"
  fi
  measure "psiview-2001-surface" "$psiview" --snapshot "$dir/p.png" --plot 2 "$dir/g2001.dat"
  if ((have_gnuplot)); then
    gnuplot_script "$dir/g2001.dat" pm3d "$dir/g.png"
    measure "gnuplot-2001-surface" gnuplot "$dir/plot.gp"
  fi
  measure "psiview-2001-points" "$psiview" --snapshot "$dir/p.png" "$dir/g2001.dat"
  measure "psiview-2001-surface-3-contexts" "$psiview" --snapshot "$dir/p.png" --plot 2 \
    --gl-contexts 3 "$dir/g2001.dat"
done
echo "# end, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
