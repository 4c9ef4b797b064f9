#!/bin/sh
# Installs the Debian packages the build needs; without an argument also those for running the
# program, with "test" those of the tests, with "fuzz" those of the fuzz targets, with "package"
# those that build and check the Debian package.
# Idempotent and quiet: nothing happens when every package is already there.
set -eu

BUILD_PACKAGES="cmake g++ make ninja-build pkg-config qt6-base-dev libicu-dev libglib2.0-dev \
libcurl4-openssl-dev libxcb1-dev libxcb-damage0-dev libxcb-shape0-dev libxcb-xfixes0-dev qt6-svg-dev libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 \
qt6-webengine-dev qt6-translations-l10n fp-utils"
# A viewer for the help book (compiled HTML help), so that the help command opens it; Qt's
# Wayland platform, for a Wayland session without X.
RUN_PACKAGES="xchm qt6-wayland"
# Besides: a StatusNotifier tray (its watcher and a standalone bar), an X session manager, the
# accessibility bus with the screen readers' client library, a small web browser (Dillo) that
# shows the help book's pages, a compositing manager with a tool that sets its wallpaper, and a
# Wayland compositor with its X server (and Qt's Wayland platform) to run the program there.
TEST_PACKAGES="xvfb xauth openbox trayer xdotool xclip x11-utils x11-xserver-utils imagemagick \
locales desktop-file-utils at-spi2-core python3-pyatspi dbus libchm-bin python3-chm \
haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils x11-session-utils dillo \
xcompmgr hsetroot weston xwayland qt6-wayland"
# xdg-utils with its recommends pulls in a perl stack and a terminal.
TEST_PACKAGES_NO_RECOMMENDS="xdg-utils"
FUZZ_PACKAGES="clang libclang-rt-14-dev"
# The Debian package: dpkg-shlibdeps finds its dependencies, lintian checks it.
PACKAGE_PACKAGES="dpkg-dev lintian"

wanted="$BUILD_PACKAGES"
wanted_bare=""
case "${1:-}" in
    "") wanted="$wanted $RUN_PACKAGES" ;;
    test)
        wanted="$wanted $TEST_PACKAGES"
        wanted_bare="$TEST_PACKAGES_NO_RECOMMENDS"
        ;;
    fuzz) wanted="$wanted $FUZZ_PACKAGES" ;;
    package) wanted="$wanted $PACKAGE_PACKAGES" ;;
esac

missing() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || echo "$p"
    done
}

need=$(missing $wanted)
need_bare=$(missing $wanted_bare)

if [ -n "$need$need_bare" ]; then
    if [ "$(id -u)" != 0 ]; then
        echo "Missing packages: $need $need_bare (run as root, or install them)" >&2
        exit 1
    fi
    echo "Installing: $need $need_bare"
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -qq
    [ -z "$need" ] || apt-get -o DPkg::Lock::Timeout=600 install -y -qq $need >/dev/null
    [ -z "$need_bare" ] || apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends $need_bare >/dev/null
fi

if [ "${1:-}" = "test" ]; then
    # The tests run under Turkish and English locales.
    if ! locale -a 2>/dev/null | grep -qi '^tr_TR\.utf8$' || ! locale -a 2>/dev/null | grep -qi '^en_US\.utf8$'; then
        sed -i -E 's/^# *((tr_TR|en_US)\.UTF-8 UTF-8)/\1/' /etc/locale.gen
        locale-gen >/dev/null
    fi
fi
