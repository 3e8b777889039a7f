# Shared by the scripts: where builds go and how CMake is driven.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# configure_build DIR [cmake args...]: configures once, reconfigures only when asked to change.
configure_build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
}
