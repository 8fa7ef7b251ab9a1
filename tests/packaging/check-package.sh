#!/usr/bin/env bash
# Usage: check-package.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/eyecenter_*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6widgets6 libqt6sql6-sqlite libqt6sql6-odbc qt6-qpa-plugins; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/eyecenter usr/bin/eyecenter-sql usr/lib/eyecenter/eyecenter \
         usr/lib/eyecenter/ChargeSlip.RPT "usr/lib/eyecenter/Main Menu1.jpg" \
         usr/share/applications/eyecenter.desktop \
         usr/share/icons/hicolor/scalable/apps/eyecenter.svg; do
    [ -e "$root/$f" ] || fail "missing $f"
done

sql="$root/usr/bin/eyecenter-sql"
"$sql" --data "$work/hospital" --create >/dev/null || fail "--create"
answer=$("$sql" --data "$work/hospital" --csv -Q "select count(*) as n from Password..tbEmployee where EmployeeCode = '1001'")
[ "$(echo "$answer" | tail -1)" = "1" ] || fail "unexpected answer: $answer"
echo "package $(basename "$deb") unpacks and runs"
