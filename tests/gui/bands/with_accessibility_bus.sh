#!/bin/sh
# Runs a command while an AT-SPI accessibility bus is live: accessibility events reach a listener
# only then. Call it inside a session bus and an X server of its own
# (dbus-run-session -- xvfb-run -a ...).
# Usage: with_accessibility_bus.sh <at-spi-bus-launcher> <command> [arguments...]
set -u
launcher=$1
shift
"$launcher" --launch-immediately &
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "no accessibility bus after 10 s" >&2; exit 1; }
    sleep 0.1
done
exec "$@"
