#!/bin/sh
# Starts the suite in the terminal from its data directory: the menu shell when it is
# built, otherwise the newest program that is.
set -eu
root=${KORVATO_ROOT:-$HOME/.korvato}
install_dir="$root/C/KORVATO"
cd "$install_dir/DATA"
for program in WKORVATO WRESSEC WPERCURS; do
  if [ -x "$install_dir/$program.EXE" ]; then
    exec "$install_dir/$program.EXE"
  fi
done
echo "Nenhum programa do KORVATO foi construído." >&2
exit 1
