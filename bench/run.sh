#!/usr/bin/env bash
# The crawl benchmark: a generated site served on 127.0.0.1, crawled by the headless tarnwick, by
# tarnwick's window on a private Xvfb, and by the peers (GNU wget, wget2, and HTTrack and
# LinkChecker where installed), each run timed by /usr/bin/time -v and scored against the
# generator's ground truth; then the micro-benchmark. nginx serves twice: with every core, and
# with the crawlers pinned to two cores and nginx on the others (nginx@2cores).
#
#   bash bench/run.sh [--pages N] [--delay-ms N] [--quick] [--seed N] [--port N] [--shape LIST]
#                     [--tools LIST] [--runs N] [--timeout SECONDS] [--no-micro] [--check-resources]
#
# --pages N      pages of the generated site (20000; 2000 with --quick)
# --runs N       runs of each tool on each server, in N rounds of every tool in turn (1); the
#                table gives their median, fewest and most
# --delay-ms N   the fixed delay per response of the delayed runs (20; 0 runs none)
# --quick        2000 pages, no delayed runs unless --delay-ms is given, a short micro-benchmark
# --shape LIST   the sites, comma-separated: realistic (real pages' link texts, fragments, query
#                strings, resources, sizes) and plain (the first benchmark's site); both by default
# --tools LIST   comma-separated, from tarnwick,window,wget,wget2,httrack,linkchecker (all that
#                exist; window is "ReCrawl" in the window, timed against tarnwick without one;
#                wget2 is timed twice, with --spider and with --delete-after)
# --timeout S    the bound on each run (by default from the site's size and the delay;
#                HTTrack and LinkChecker have at most 300 s)
# --check-resources  a site whose pages also show missing images, and tarnwick with
#                --check-resources, scored against them (plain shape only)
#
# Sites are cached in out/bench/sites/, results go to out/bench/results/<stamp>/ (out/ is not
# tracked); out/bench/results/latest names the last one.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$repo/bench"

pages=""
delay_ms=""
quick=0
seed=1
port=18431
tools="tarnwick,window,wget,wget2,httrack,linkchecker"
run_timeout=""
micro=1
check_resources=0
shapes="realistic,plain"
runs_each=1

usage() {
    sed -n '2,24p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    exit "$1"
}

while [ $# -gt 0 ]; do
    case "$1" in
        --pages) pages="${2:?}"; shift 2 ;;
        --delay-ms) delay_ms="${2:?}"; shift 2 ;;
        --quick) quick=1; shift ;;
        --seed) seed="${2:?}"; shift 2 ;;
        --port) port="${2:?}"; shift 2 ;;
        --tools) tools="${2:?}"; shift 2 ;;
        --shape) shapes="${2:?}"; shift 2 ;;
        --runs) runs_each="${2:?}"; shift 2 ;;
        --timeout) run_timeout="${2:?}"; shift 2 ;;
        --no-micro) micro=0; shift ;;
        --check-resources) check_resources=1; shift ;;
        -h|--help) usage 0 ;;
        *) echo "run.sh: unknown option $1" >&2; usage 2 ;;
    esac
done
for tool in ${tools//,/ }; do
    case "$tool" in
        tarnwick|window|wget|wget2|httrack|linkchecker) ;;
        *) echo "run.sh: unknown tool $tool" >&2; exit 2 ;;
    esac
done
for shape in ${shapes//,/ }; do
    case "$shape" in
        realistic|plain) ;;
        *) echo "run.sh: unknown shape $shape" >&2; exit 2 ;;
    esac
done
if [ "$check_resources" = 1 ]; then shapes=plain; fi
for number in "$seed" "$port" "$runs_each" ${pages:+"$pages"} ${delay_ms:+"$delay_ms"} ${run_timeout:+"$run_timeout"}; do
    [[ "$number" =~ ^[0-9]+$ ]] || { echo "run.sh: not a number: $number" >&2; exit 2; }
done
if [ -z "$pages" ]; then
    pages=$([ "$quick" = 1 ] && echo 2000 || echo 20000)
fi
if [ -z "$delay_ms" ]; then
    delay_ms=$([ "$quick" = 1 ] && echo 0 || echo 20)
fi
[ "$pages" -ge 1 ] || { echo "run.sh: --pages must be at least 1" >&2; exit 2; }
[ "$runs_each" -ge 1 ] || { echo "run.sh: --runs must be at least 1" >&2; exit 2; }

python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)" || { echo "run.sh: python3 is missing" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "run.sh: /usr/bin/time is missing (bash scripts/install-deps.sh)" >&2; exit 1; }

say() { printf '%s\n' "$*" >&2; }
wanted() { [[ ",$tools," == *",$1,"* ]]; }
# The first of the given paths that is an executable file, or nothing.
first_executable() {
    local candidate
    for candidate in "$@"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            echo "$candidate"
            return
        fi
    done
}

# --- the site --------------------------------------------------------------------------------

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The site names its own host and port in absolute links, so the port is fixed before it is
# generated: the preferred one, or the next free one.
for _ in $(seq 1 50); do
    port_in_use "$port" || break
    port=$((port + 1))
done
if port_in_use "$port"; then
    say "run.sh: no free port found near $port"
    exit 1
fi
host="127.0.0.1:$port"

generator_hash="$(sha1sum "$bench/generate_site.py" | cut -c1-8)"
images=""
if [ "$check_resources" = 1 ]; then images="-images"; fi

# Sets site and truth to the generated site of one shape, made when it is not there yet.
make_site() {
    local shape="$1"
    site="$repo/out/bench/sites/$shape-pages-$pages-seed-$seed-port-$port$images-$generator_hash"
    truth="$site/truth"
    if [ ! -f "$truth/summary.json" ]; then
        say "Generating a $shape site of $pages pages into ${site#$repo/} ..."
        mkdir -p "$(dirname "$site")"
        # Sites made by an older generator are never used again.
        find "$(dirname "$site")" -mindepth 1 -maxdepth 1 ! -name "*-$generator_hash" \
            -exec rm -rf {} +
        "$python" "$bench/generate_site.py" --pages "$pages" --seed "$seed" --host "$host" \
            --out "$site" --shape "$shape" ${images:+--broken-images} >/dev/null
    fi
}

if [ -z "$run_timeout" ]; then
    run_timeout=$((120 + pages * 3 * (delay_ms + 2) / 1000))
fi
# HTTrack paces itself to about a page a second here, and LinkChecker to a few a second where the
# server does not lift its cap: their runs have a bound of their own.
peer_timeout=300

server_pid=""

stop_server() {
    [ -n "$server_pid" ] || return 0
    kill -TERM "$server_pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    for _ in $(seq 1 100); do
        port_in_use "$port" || return 0
        sleep 0.05
    done
}

tool_pid=""

# The crawl runs under time, whose child is the bound, timeout, which leads a process group of
# its own: a signal to it reaches the crawler and all that the crawler started.
stop_tool() {
    [ -n "$tool_pid" ] || return 0
    local child
    for child in $(cat "/proc/$tool_pid/task/$tool_pid/children" 2>/dev/null); do
        kill -TERM "$child" 2>/dev/null || true
    done
    wait "$tool_pid" 2>/dev/null || true
    tool_pid=""
}

xvfb_pid=""

cleanup() {
    stop_tool
    stop_server
    [ -z "$xvfb_pid" ] || { kill -TERM "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
    rm -rf "$work"
}

stamp="$(date +%Y%m%d-%H%M%S)"
results="$repo/out/bench/results/$stamp"
mkdir -p "$results/runs"
ln -sfn "$stamp" "$repo/out/bench/results/latest"
work="$(mktemp -d /tmp/tarnwick-bench.XXXXXX)"
trap cleanup EXIT
trap 'exit 130' INT TERM
chmod 755 "$work"
printf '[checking]\nmaxrequestspersecond=1000\n' >"$work/linkcheckerrc"
chmod 644 "$work/linkcheckerrc"

# --- the servers -----------------------------------------------------------------------------

wait_for_port() {
    for _ in $(seq 1 200); do
        port_in_use "$port" && return 0
        kill -0 "$server_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

echo_module=/usr/lib/nginx/modules/ngx_http_echo_module.so

# nginx with a private configuration and prefix; a delay needs the echo module, whose
# non-blocking sleep holds each response for the delay before the file is served.
start_nginx() {
    local delay="$1" log="$2" conf="$work/nginx"
    rm -rf "$conf"
    mkdir -p "$conf"
    chmod 755 "$conf"
    local load="" handler='try_files $uri ${uri}index.html =404;'
    if [ "$delay" -gt 0 ]; then
        load="load_module $echo_module;"
        handler="echo_sleep $(printf '%d.%03d' $((delay / 1000)) $((delay % 1000))); echo_exec @site;"
    fi
    # Root starts the workers as root: the checkout may lie in a folder that others cannot read.
    local user=""
    [ "$(id -u)" -eq 0 ] && user="user root;"
    cat >"$conf/nginx.conf" <<EOF
$load
$user
daemon off;
worker_processes auto;
pid $conf/nginx.pid;
error_log $conf/error.log warn;
events { worker_connections 1024; }
http {
    types { text/html html; text/plain txt; application/pdf pdf; image/png png; image/gif gif;
            text/css css; text/javascript js; }
    default_type application/octet-stream;
    log_format bench '\$msec \$status \$request_method \$request_uri';
    access_log $log bench buffer=256k flush=1s;
    client_body_temp_path $conf/body;
    proxy_temp_path $conf/proxy;
    fastcgi_temp_path $conf/fastcgi;
    uwsgi_temp_path $conf/uwsgi;
    scgi_temp_path $conf/scgi;
    server {
        listen $host;
        # Lets LinkChecker go past its own cap of 10 requests a second to one host.
        add_header LinkChecker bench;
        root $site/root;
        location / { $handler }
        location @site { try_files \$uri \${uri}index.html =404; }
    }
}
EOF
    ${server_pin[@]+"${server_pin[@]}"} nginx -p "$conf" -c "$conf/nginx.conf" -e "$conf/error.log" </dev/null >"$conf/stdout" 2>&1 &
    server_pid=$!
    wait_for_port || { say "nginx did not start:"; cat "$conf/error.log" "$conf/stdout" >&2; return 1; }
}

testsite="$(first_executable "${TARNWICK_TESTSITE:-}" "$repo/build/release/tools/testsite/tarnwick-testsite")"

start_testsite() {
    local delay="$1"
    "$testsite" --root "$site/root" --port "$port" --delay-ms "$delay" </dev/null \
        >"$work/testsite.log" 2>&1 &
    server_pid=$!
    wait_for_port || { say "the test-site server did not start:"; cat "$work/testsite.log" >&2; return 1; }
}

# --- the crawlers ----------------------------------------------------------------------------

tarnwick="$(first_executable "${TARNWICK_BIN:-}" "$repo/build/release/src/app/tarnwick")"

available() {
    case "$1" in
        tarnwick)
            if [ -z "$tarnwick" ]; then
                say "tarnwick: not built at build/release/src/app/tarnwick (make release); skipped"
                return 1
            fi
            if ! timeout 10 "$tarnwick" --help 2>&1 </dev/null | grep -q -- '--crawl'; then
                say "tarnwick: $tarnwick does not support --crawl yet; skipped"
                return 1
            fi ;;
        window)
            if [ -z "$tarnwick" ] || ! command -v Xvfb >/dev/null; then
                say "window: needs tarnwick and Xvfb (bash scripts/install-deps.sh); skipped"
                return 1
            fi ;;
        *)
            if ! command -v "${1%-*}" >/dev/null; then
                say "$1: not installed; skipped"
                return 1
            fi ;;
    esac
}

# Sets `command` to the crawl that `tool` runs, writing its output into the folder `run`.
set_command() {
    local tool="$1" run="$2" url="http://$host/"
    case "$tool" in
        tarnwick) command=("$tarnwick" --crawl "$host" --quiet --report "$run/report-" --sitemap
            --links-csv "$run/links.csv")
            if [ "$check_resources" = 1 ]; then command+=(--check-resources); fi ;;
        # Prints "crawled N pages in the window in S s"; it writes no files.
        window) command=(env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$tarnwick"
            --crawl-in-window "$host") ;;
        wget) command=(wget --spider -r -l inf -nd --delete-after -nv -o "$run/tool.log" "$url") ;;
        # Both quiet, scored from the server's log: the spider's HEAD before each GET, and
        # every file read by GET as tarnwick does.
        wget2-spider) command=(wget2 --spider -r -l inf -nd -q "$url") ;;
        wget2-get) command=(wget2 -r -l inf --delete-after -q "$url") ;;
        httrack) command=(httrack "$url" -O "$run/mirror" -q) ;;
        # Run as root, LinkChecker drops to nobody: its CSV goes to the standard output. Links
        # off 127.0.0.1 are only read, so that it looks nothing up on the internet.
        linkchecker) command=(linkchecker -f "$work/linkcheckerrc" --no-status --verbose
            --ignore-url '^(?!https?://127\.0\.0\.1[:/])' -o csv/utf-8 "$url") ;;
    esac
}

crawlers=()
for tool in tarnwick window wget wget2 httrack linkchecker; do
    if wanted "$tool" && available "$tool"; then
        if [ "$tool" = wget2 ]; then crawlers+=(wget2-spider wget2-get); else crawlers+=("$tool"); fi
    fi
done
[ ${#crawlers[@]} -gt 0 ] || { say "run.sh: no crawler to run"; exit 1; }

# The window's runs draw on a display of their own, started once, on the first free number.
display=""
if [[ " ${crawlers[*]} " == *" window "* ]]; then
    for number in $(seq 90 130); do
        [ -e "/tmp/.X$number-lock" ] && continue
        Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 1 100); do
            [ -S "/tmp/.X11-unix/X$number" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -S "/tmp/.X11-unix/X$number" ]; then
            display=":$number"
            break
        fi
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    done
    if [ -z "$display" ]; then
        say "window: Xvfb did not start; skipped"
        others=()
        for tool in "${crawlers[@]}"; do
            [ "$tool" = window ] || others+=("$tool")
        done
        crawlers=("${others[@]}")
    fi
fi

# One run: a fresh server (so its access log holds this run only), the tool under time -v and a
# bound, the server stopped, the score appended to results.jsonl.
# A server named nginx@2cores runs every crawler on the first two cores and nginx on the others.
run_one() {
    local server="$1" delay="$2" tool="$3" round="$4"
    local run="$results/runs/$shape/$server-${delay}ms-$tool"
    [ "$runs_each" = 1 ] || run="$run-run$round"
    local pin=()
    mkdir -p "$run/cwd"
    if [ "$server" = nginx@2cores ]; then
        pin=(taskset -c 0,1)
        server_pin=(taskset -c "2-$(($(nproc) - 1))")
        start_nginx "$delay" "$run/access.log" || return 0
        server_pin=()
    elif [ "$server" = nginx ]; then
        start_nginx "$delay" "$run/access.log" || return 0
    else
        start_testsite "$delay" || return 0
    fi
    say "  $tool on $server, ${delay} ms per response (run $round of $runs_each) ..."
    local command=()
    set_command "$tool" "$run"
    printf '%q ' ${pin[@]+"${pin[@]}"} "${command[@]}" >"$run/command.txt"
    local bound="$run_timeout"
    case "$tool" in
        httrack|linkchecker) [ "$bound" -le "$peer_timeout" ] || bound="$peer_timeout" ;;
    esac
    # In the background, so that a signal to this script is handled at once. time ignores the
    # signals that reach this script's whole group, so it lives to pass them on (stop_tool).
    (trap '' INT TERM && cd "$run/cwd" && exec /usr/bin/time -v -o "$run/time.txt" \
        timeout -k 10 "$bound" ${pin[@]+"${pin[@]}"} "${command[@]}" </dev/null >"$run/stdout.txt" 2>"$run/stderr.txt") &
    tool_pid=$!
    wait "$tool_pid" || true
    tool_pid=""
    stop_server
    "$python" "$bench/score.py" score --tool "$tool" --run "$run" --truth "$truth" --host "$host" \
        --server "$server" --delay "$delay" >>"$results/results-$shape.jsonl"
    # A mirror holds a copy of the whole site.
    rm -rf "$run/cwd" "$run/mirror"
}

server_pin=()
runs=()
if command -v nginx >/dev/null; then
    runs+=("nginx 0")
    if command -v taskset >/dev/null && [ "$(nproc)" -ge 4 ]; then
        runs+=("nginx@2cores 0")
    else
        say "The run on two cores needs taskset and at least 4 cores: skipped."
    fi
else
    say "nginx is not installed (bash scripts/install-deps.sh): its runs are skipped."
fi
if [ -n "$testsite" ]; then
    runs+=("testsite 0")
    [ "$delay_ms" -gt 0 ] && runs+=("testsite $delay_ms")
elif [ "$delay_ms" -gt 0 ]; then
    if [ -f "$echo_module" ] && command -v nginx >/dev/null; then
        say "The test-site server is not built (build/release/tools/testsite/tarnwick-testsite):"
        say "the delayed runs use nginx with its echo module."
        runs+=("nginx $delay_ms")
    else
        say "Neither the test-site server nor nginx's echo module is there: no delayed runs."
    fi
else
    say "The test-site server is not built: its runs are skipped."
fi

[ ${#runs[@]} -gt 0 ] || { say "run.sh: no server to run"; exit 1; }
for shape in ${shapes//,/ }; do
    make_site "$shape"
    # Every run reads the site from memory, not the first one from disk.
    find "$site/root" -type f -exec cat {} + >/dev/null
    say "Site ($shape): $pages pages on http://$host/ (seed $seed); each run bounded to $run_timeout s."
    for entry in "${runs[@]}"; do
        read -r server delay <<<"$entry"
        # Each round starts with the next tool, so that none always runs first on a warm site.
        for round in $(seq 1 "$runs_each"); do
            for i in "${!crawlers[@]}"; do
                run_one "$server" "$delay" \
                    "${crawlers[$(((i + round - 1) % ${#crawlers[@]}))]}" "$round"
            done
        done
    done
done

{
    echo "Crawl benchmark, $(date '+%Y-%m-%d %H:%M'), $(nproc) cores, $(uname -sr)"
    for shape in ${shapes//,/ }; do
        make_site "$shape"
        echo
        echo "Shape $shape:"
        touch "$results/results-$shape.jsonl"
        "$python" "$bench/score.py" table "$results/results-$shape.jsonl" --truth "$truth"
    done
    echo
    for run in "$results"/runs/*/*/; do
        echo "$(basename "$(dirname "$run")")/$(basename "$run"): $(cat "$run/command.txt" 2>/dev/null)"
    done
} >"$results/table.txt"

# --- the micro-benchmark ---------------------------------------------------------------------

if [ "$micro" = 1 ]; then
    microbench="$(first_executable "${TARNWICK_MICROBENCH:-}" "$repo/build/release/bench/tarnwick_microbench")"
    if [ -z "$microbench" ]; then
        say "tarnwick_microbench: not built (configure with -DTARNWICK_BENCH=ON); skipped"
    else
        say "Micro-benchmark ..."
        min_time=()
        [ "$quick" = 1 ] && min_time=(--benchmark_min_time=0.05)
        timeout -k 10 600 "$microbench" "${min_time[@]}" --benchmark_out="$results/micro.json" \
            --benchmark_out_format=json >"$results/micro.txt" 2>&1 || say "the micro-benchmark failed"
        { echo; echo "Micro-benchmark:"; cat "$results/micro.txt"; } >>"$results/table.txt"
    fi
fi

# --- the benchmarks of one step each ------------------------------------------------------

# run_step TITLE FILE EXECUTABLE [ARGUMENT...]: runs a step's benchmark where it is built, its
# output into FILE and, under TITLE, the table.
run_step() {
    local title="$1" file="$2" executable="$3"
    shift 3
    [ -n "$executable" ] || return 0
    say "$title ..."
    timeout -k 10 600 "$executable" "$@" >"$results/$file" 2>&1 || say "$title: the benchmark failed"
    { echo; echo "$title:"; cat "$results/$file"; } >>"$results/table.txt"
}

if [ "$micro" = 1 ]; then
    built="$repo/build/release/bench"
    run_step "Link checks of one outside host" check_cpu.txt \
        "$(first_executable "${TARNWICK_CHECK_CPU:-}" "$built/tarnwick_check_cpu")" \
        "$([ "$quick" = 1 ] && echo 6000 || echo 60000)"
    run_step "Allocation calls of a page's steps" alloc_counts.txt \
        "$(first_executable "${TARNWICK_ALLOC_COUNTS:-}" "$built/tarnwick_alloc_counts")"
    run_step "Two crawls compared by --baseline" compare.txt \
        "$(first_executable "${TARNWICK_COMPARE_CRAWLS:-}" "$built/tarnwick_compare_crawls")" \
        "$([ "$quick" = 1 ] && echo 10000 || echo 100000)"
fi

cat "$results/table.txt"
say "Results: ${results#$repo/}/table.txt"
