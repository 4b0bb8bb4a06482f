#!/bin/sh
# Installs the suite the way INSTALAR does: C:\KORVATO with the programs, the help text
# and the data directory, the launcher C:\KORVATO.BAT, and C:\KORVATO\T1000.DAT with the
# standard values when none exists (an existing one is never replaced).
# Drive C: is <KORVATO_ROOT>/C, or KORVATO_DRIVE_C when set, as the programs see it; names
# already there are found whatever their case, as the programs find them.
set -eu
bin=${1:-build/bin}
root=${KORVATO_ROOT:-$HOME/.korvato}
drive_c=${KORVATO_DRIVE_C:-$root/C}
here=$(cd "$(dirname "$0")/.." && pwd)

. "$(dirname "$0")/dos-names.sh"

mkdir -p "$drive_c"
install_dir=$(entry "$drive_c" KORVATO)
mkdir -p "$install_dir"
mkdir -p "$(entry "$install_dir" DATA)"
for program in WKORVATO WPERCURS WRESSEC WAUXCAL; do
  if [ -f "$bin/$program.EXE" ]; then
    cp "$bin/$program.EXE" "$(entry "$install_dir" "$program.EXE")"
  fi
done
cp "$here/data/AJUDATX.TXT" "$(entry "$install_dir" AJUDATX.TXT)"
edm=$(entry "$install_dir" T1000.DAT)
if [ ! -e "$edm" ]; then
  printf '15.0 1013    0\r\n' > "$edm"
fi
printf 'C:\\KORVATO\\WKORVATO\r\nCLS' > "$(entry "$drive_c" KORVATO.BAT)"
echo "KORVATO instalado em $install_dir"
