# Sourced by the scripts that run programs of the sanitizer build (build-asan/): the options of
# AddressSanitizer, its leak checker and UndefinedBehaviorSanitizer. Options the caller sets win.
# intercept_tls_get_addr=0: the leak checker misreads the dynamic thread-local blocks of the
# libraries the host loads with its plug-ins (the ray tracer's thread pool has them) and its tracer
# crashes at exit ("Tracer caught signal 11"); without the interception it leaves those blocks
# unscanned, so what only they hold would be reported, never hidden.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# The leak checker leaves alone only what tools/lsan-suppressions.txt names: system libraries' caches;
# options the caller sets come after, so they win.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
