# The private CUPS scheduler's job folder, for the program tests (source it).
#   cups_jobs_start             remembers how many jobs there are
#   cups_new_job QUEUE          waits up to 10 s for one more; prints its .data path
cups_jobs_start() {
  export CUPS_SERVER="$TAVRO_CUPS_DIR/cups.sock"
  cups_jobs_dir="$TAVRO_CUPS_DIR/jobs"
  cups_jobs_before=$(ls "$cups_jobs_dir" | grep -c '\.data$')
}
cups_new_job() {
  for _ in $(seq 100); do
    [ "$(ls "$cups_jobs_dir" | grep -c '\.data$')" -gt "$cups_jobs_before" ] && break
    sleep 0.1
  done
  ls -t "$cups_jobs_dir"/"$1"-*.data 2>/dev/null | head -1
}
