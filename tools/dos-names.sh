# Sourced by the install and start scripts: names found whatever their case, as the
# programs find them on the DOS drives.

upper() { printf '%s' "$1" | tr '[:lower:]' '[:upper:]'; }

# The entry of folder $1 named $2 whatever its case, else $1/$2 as written.
entry() {
  if [ -e "$1/$2" ]; then
    printf '%s\n' "$1/$2"
    return
  fi
  wanted=$(upper "$2")
  for candidate in "$1"/*; do
    [ -e "$candidate" ] || continue
    if [ "$(upper "${candidate##*/}")" = "$wanted" ]; then
      printf '%s\n' "$candidate"
      return
    fi
  done
  printf '%s\n' "$1/$2"
}
