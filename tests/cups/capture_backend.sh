#!/bin/sh
# CUPS backend of the test scheduler: keeps each job's document and options in the
# folder that the device URI names (capture:/folder), as QUEUE-JOBID.data and
# QUEUE-JOBID.options, so that tests can read back what a queue received.
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Test capture"'
  exit 0
fi
umask 022
dir=${DEVICE_URI#*:}
base="$dir/${PRINTER:-queue}-$1"
if [ $# -ge 6 ]; then cat "$6" > "$base.tmp"; else cat > "$base.tmp"; fi || exit 1
{
  echo "title=$3"
  echo "copies=$4"
  echo "options=$5"
  echo "content-type=$CONTENT_TYPE"
} > "$base.options.tmp" || exit 1
mv "$base.options.tmp" "$base.options"
mv "$base.tmp" "$base.data"
exit 0
