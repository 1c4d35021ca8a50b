# Shared by the run and test scripts: installs what is missing and builds Ferun.
# Sourced, not run.

FERUN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
FERUN_BUILD="$FERUN_ROOT/build/release"
# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
FERUN_SANITIZE_BUILD="$FERUN_ROOT/build/asan"

FERUN_PACKAGES=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra
    libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
    poppler-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_ferun() {
    cmake -S "$FERUN_ROOT" -B "$FERUN_BUILD" -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$FERUN_BUILD" --parallel "$(nproc)"
}

# The tests and programs with the sanitizers, in their own tree; the benchmarks are left out.
build_ferun_sanitized() {
    cmake -S "$FERUN_ROOT" -B "$FERUN_SANITIZE_BUILD" -DCMAKE_BUILD_TYPE=Debug -DFERUN_SANITIZE=ON \
        -DFERUN_BUILD_BENCH=OFF "$@"
    cmake --build "$FERUN_SANITIZE_BUILD" --parallel "$(nproc)"
}

# The fuzz targets: clang with the sanitizer and libFuzzer runtimes, and llvm's symbolizer for
# readable reports. Their build tree holds the instrumented parsers only, no windows.
FERUN_FUZZ_PACKAGES=(cmake make clang libclang-rt-14-dev llvm-14)
FERUN_FUZZ_BUILD="$FERUN_ROOT/build/fuzz"
FERUN_FUZZ_TARGETS=(cell_text number_format load_table beam_file beam_analysis row_text assortment)

build_fuzz() {
    CC=clang CXX=clang++ cmake -S "$FERUN_ROOT" -B "$FERUN_FUZZ_BUILD" -DFERUN_FUZZ=ON -DFERUN_WERROR=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$FERUN_FUZZ_BUILD" --parallel "$(nproc)"
}

# Every sanitizer report ends the run with an error, and stack traces name the source lines.
fuzz_environment() {
    export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    local symbolizer
    symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
    [ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
    return 0
}
