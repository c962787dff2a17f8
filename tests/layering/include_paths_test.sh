#!/usr/bin/env bash
# include_paths_test.sh BUILD_DIR PROBE|HEADER|builds-or-fails...
# Builds each probe and checks that it builds, or fails because its header is not found.
set -u
build=$1; shift
status=0
for probe in "$@"; do
  IFS='|' read -r target header outcome <<<"$probe"
  log=$(cmake --build "$build" --target "$target" 2>&1)
  built=$?
  case "$outcome" in
    builds)
      if [ $built -ne 0 ]; then
        echo "FAIL: $target ($header) should build:"; echo "$log" | tail -20; status=1
      fi ;;
    fails)
      if [ $built -eq 0 ]; then
        echo "FAIL: $target ($header) built, the include reaches a higher layer"; status=1
      elif ! grep -q "$header: No such file or directory" <<<"$log"; then
        echo "FAIL: $target ($header) failed for another reason:"; echo "$log" | tail -20; status=1
      fi ;;
  esac
done
exit $status
