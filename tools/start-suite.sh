#!/bin/sh
# Starts the suite in the terminal from its data directory: the menu shell when it is
# built, otherwise the newest program that is.
set -eu
root=${KORVATO_ROOT:-$HOME/.korvato}
drive_c=${KORVATO_DRIVE_C:-$root/C}

. "$(dirname "$0")/dos-names.sh"

install_dir=$(entry "$drive_c" KORVATO)
data_dir=$(entry "$install_dir" DATA)
if [ ! -d "$data_dir" ]; then
  echo "O KORVATO não está instalado em $install_dir (falta $data_dir): corra make run." >&2
  exit 1
fi
cd "$data_dir"
for program in WKORVATO WAUXCAL WRESSEC WPERCURS; do
  path=$(entry "$install_dir" "$program.EXE")
  if [ -x "$path" ]; then
    exec "$path"
  fi
done
echo "Nenhum programa do KORVATO foi construído." >&2
exit 1
