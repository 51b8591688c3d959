#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang-14 (ASan and UBSan) in
# build/fuzz and runs each for a given time, one after the other.
#   ./fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# SECONDS_PER_TARGET defaults to 60; TARGET is a fuzz/<TARGET>_fuzz.cpp name
# (stamps, project_check, project_import, slots, level_text, level_play, texts, video, png); default all.
# Corpora live in build/fuzz/corpus/<target>, seeded by kz_fuzz_seeds on the
# first run; crash, leak and timeout inputs land in build/fuzz/artifacts/<target>/,
# logs in build/fuzz/logs/<target>.log. Exits 1 when any target found something.
set -euo pipefail

# The whole script is one function, so that bash has read all of it before
# it starts: editing the file during a long run cannot change that run.
main() {
  top=$(cd "$(dirname "$0")" && pwd)
  cd "$top"

  seconds=60
  if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
  fi
  targets=("$@")
  if [ ${#targets[@]} -eq 0 ]; then
    targets=()
    for f in fuzz/*_fuzz.cpp; do
      n=$(basename "$f" _fuzz.cpp)
      targets+=("$n")
    done
  fi
  for t in "${targets[@]}"; do
    if [ ! -f "fuzz/${t}_fuzz.cpp" ]; then
      echo "error: no fuzz target '$t' (fuzz/${t}_fuzz.cpp)" >&2
      exit 2
    fi
  done

  # The project's own packages come from the bootstrap; the fuzz build needs
  # clang-14 and its libFuzzer and sanitizer runtimes on top.
  tools/bootstrap.sh packages
  tools/install_packages.sh clang-14 libclang-rt-14-dev

  build=$top/build/fuzz   # absolute: the fuzz programs change their working folder
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "$jobs" -gt 2 ] && jobs=2
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKZ_FUZZ=ON -DKZ_TESTS=OFF -DKZ_ASSERTS=ON -DKZ_WERROR=OFF >/dev/null
  nice -n 10 cmake --build "$build" -j "$jobs" --target fuzz_all

  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  export LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

  # Seeds go into a corpus folder only while it is empty, so a corpus grows
  # from run to run.
  seedsDir=$build/seeds
  rm -rf "$seedsDir"
  "$build/kz_fuzz_seeds" "$seedsDir" >"$build/seeds.log" 2>&1

  # The longest input each program is given: a stamp, a few spreads of story
  # or a level text with room to grow, a small JPEG or PNG. The others take their
  # length from their seeds (a slot file of two records, a statistics file).
  maxLength() {
    case "$1" in
      stamps) echo 64 ;;
      texts | level_text | level_play) echo 16384 ;;
      video | png | project_import) echo 65536 ;;
      *) echo 0 ;;
    esac
  }

  status=0
  summary=()
  for t in "${targets[@]}"; do
    corpus=$build/corpus/$t
    artifacts=$build/artifacts/$t
    log=$build/logs/$t.log
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    if [ -z "$(ls -A "$corpus")" ] && [ -d "$seedsDir/$t" ]; then
      cp "$seedsDir/$t"/* "$corpus"/
    fi
    echo "== $t: ${seconds}s (log $log)"
    set +e
    lengthOption=()
    [ "$(maxLength "$t")" -gt 0 ] && lengthOption=(-max_len="$(maxLength "$t")")
    nice -n 10 "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "${lengthOption[@]}" \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1
    rc=$?
    set -e
    stats=$(grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::new_units_added)' "$log" | tr "\n" " " || true)
    if [ $rc -ne 0 ]; then
      status=1
      summary+=("$t: FOUND (exit $rc) -- $(grep -m1 -E 'ERROR:|runtime error|fuzz property broken|Test unit written' "$log" || true)")
    else
      summary+=("$t: ok -- $stats")
    fi
  done

  echo
  echo "Summary:"
  printf '  %s\n' "${summary[@]}"
  return $status
}

main "$@"
exit $?
