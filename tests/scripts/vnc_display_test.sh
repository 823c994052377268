#!/usr/bin/env bash
# The VNC display of scripts/run admits only X clients with its cookie: it
# is started as scripts/run starts it, then a client without the cookie is
# refused, a client with it is served, the authority file is the owner's
# only, and a window manager runs on the display.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/vnc_display"
vnc_tools_missing 2>&1 && exit 1
work="$(mktemp -d)"
trap 'stop_vnc_display; rm -rf "$work"' EXIT
failed=0
check() { # check WHAT COMMAND...: counts a failed check.
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=$((failed + 1)); fi
}
start_vnc_display "$work/vnc" || { echo "FAILED: the display did not start"; exit 1; }
check "the authority file is the owner's only" test "$(stat -c %a "$xauthority")" = 600
check "the password file is the owner's only" test "$(stat -c %a "$vnc_passwd")" = 600
no_cookie="$work/none"
: >"$no_cookie"
check "a client without the cookie is refused" \
  bash -c "! DISPLAY='$display' XAUTHORITY='$no_cookie' /usr/bin/xprop -root >/dev/null 2>&1"
check "a client with the cookie is served" \
  bash -c "DISPLAY='$display' XAUTHORITY='$xauthority' /usr/bin/xprop -root _NET_NUMBER_OF_DESKTOPS >/dev/null 2>&1 || DISPLAY='$display' XAUTHORITY='$xauthority' /usr/bin/xprop -root >/dev/null"
# The window manager runs once it has named itself on the root window.
until DISPLAY="$display" XAUTHORITY="$xauthority" /usr/bin/xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q '#'; do
  kill -0 "$manager" 2>/dev/null || break
  sleep 0.05
done
check "a window manager runs on the display" \
  bash -c "DISPLAY='$display' XAUTHORITY='$xauthority' /usr/bin/xprop -root _NET_SUPPORTING_WM_CHECK | grep -q '#'"
echo "$((4 + 1 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
