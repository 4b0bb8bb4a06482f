#!/bin/sh
# Installs the suite the way INSTALAR does: C:\KORVATO with the programs, the help text
# and the data directory, the launcher C:\KORVATO.BAT, and C:\KORVATO\T1000.DAT with the
# standard values when none exists (an existing one is never replaced).
set -eu
bin=${1:-build/bin}
root=${KORVATO_ROOT:-$HOME/.korvato}
here=$(cd "$(dirname "$0")/.." && pwd)
install_dir="$root/C/KORVATO"
mkdir -p "$install_dir/DATA"
for program in WKORVATO WPERCURS WRESSEC WAUXCAL; do
  if [ -f "$bin/$program.EXE" ]; then
    cp "$bin/$program.EXE" "$install_dir/$program.EXE"
  fi
done
cp "$here/data/AJUDATX.TXT" "$install_dir/AJUDATX.TXT"
if [ ! -f "$install_dir/T1000.DAT" ]; then
  printf '15.0 1013    0\r\n' > "$install_dir/T1000.DAT"
fi
printf 'C:\\KORVATO\\WKORVATO\r\nCLS' > "$root/C/KORVATO.BAT"
echo "KORVATO instalado em $install_dir"
