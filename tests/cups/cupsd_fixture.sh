#!/bin/sh
# Starts or stops the private CUPS scheduler of the tests.
#   cupsd_fixture.sh start|stop FOLDER
# FOLDER/cups.sock is the scheduler's socket (also on 127.0.0.1 at a free port),
# FOLDER/jobs receives what the test queues print. Queues:
#   capture      raw queue, the default; jobs land in FOLDER/jobs as capture-ID.data
#   lpt          raw queue on parallel:/dev/lp0 (port LPT1:), also captured
#   closed       a queue that does not accept jobs
#   margins      a PPD queue (margins.ppd) whose papers have unprintable borders; its
#                jobs reach the capture backend unchanged
set -e
cmd=$1
root=$2
[ -n "$root" ] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

stop() {
  if [ -f "$root/cupsd.pid" ]; then
    pid=$(cat "$root/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    i=0
    while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$root/cupsd.pid"
  fi
}

if [ "$cmd" = stop ]; then
  stop
  exit 0
fi
[ "$cmd" = start ] || { echo "usage: $0 start|stop FOLDER" >&2; exit 2; }

stop
rm -rf "$root"
mkdir -p "$root/etc/ppd" "$root/etc/ssl" "$root/spool/tmp" "$root/cache" "$root/state/certs" \
         "$root/log" "$root/bin/backend" "$root/jobs"
# The scheduler runs jobs as lp: it must reach and write these.
chmod 755 "$root" "$root/bin" "$root/bin/backend"
chmod 1777 "$root/jobs"
chown lp "$root/jobs" 2>/dev/null || true
ln -s /usr/lib/cups/filter "$root/bin/filter"
ln -s /usr/lib/cups/daemon "$root/bin/daemon"
ln -s /usr/lib/cups/cgi-bin "$root/bin/cgi-bin"
ln -s /usr/lib/cups/notifier "$root/bin/notifier"
ln -s /usr/lib/cups/monitor "$root/bin/monitor"
install -m 755 "$here/capture_backend.sh" "$root/bin/backend/capture"
# The parallel port queue is captured too, into the same folder.
printf '#!/bin/sh\nDEVICE_URI="capture:%s" exec "%s" "$@"\n' "$root/jobs" "$root/bin/backend/capture" \
  > "$root/bin/backend/parallel"
chmod 755 "$root/bin/backend/parallel"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$root/etc/cupsd.conf" <<CONF
Listen $root/cups.sock
Listen 127.0.0.1:$port
LogLevel warn
Browsing Off
DefaultAuthType None
WebInterface No
MaxJobs 0
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$root/etc/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $root/etc
ServerBin $root/bin
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
FileDevice No
CONF
echo "$port" > "$root/port"

setsid /usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" \
  </dev/null >"$root/log/cupsd.out" 2>&1 &
echo $! > "$root/cupsd.pid"

export CUPS_SERVER="$root/cups.sock"
i=0
until lpstat -r >/dev/null 2>&1; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 "$(cat "$root/cupsd.pid")" 2>/dev/null; then
    echo "cupsd did not start" >&2
    cat "$root/log/cupsd.out" "$root/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
  fi
  sleep 0.1
done

# A scheduler that has just come up can still refuse an administrative request while
# the machine is busy: try each a few times before giving up.
admin() {
  n=0
  until "$@" 2>"$root/log/admin.err"; do
    n=$((n + 1))
    if [ $n -ge 30 ]; then
      echo "failed: $*" >&2
      cat "$root/log/admin.err" "$root/log/error_log" >&2 2>/dev/null || true
      stop
      exit 1
    fi
    sleep 0.2
  done
}
admin lpadmin -p capture -E -v "capture:$root/jobs" -m raw
admin lpadmin -p lpt -E -v "parallel:/dev/lp0" -m raw
admin lpadmin -p closed -E -v "capture:$root/jobs" -m raw
admin lpadmin -p margins -E -v "capture:$root/jobs" -P "$here/margins.ppd"
admin cupsreject closed
admin lpadmin -d capture
lpstat -p -d
