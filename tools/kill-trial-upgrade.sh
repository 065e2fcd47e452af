#!/bin/bash
# Kill -9 trials over the login's upgrade of an older data file, on the
# program as main() runs it (build/tests/app/program_run, which logs in as
# system and leaves through 退出系统):
#
#     tools/kill-trial-upgrade.sh FOLDER DATE [JOBS]
#
# FOLDER is a program folder whose data file is of the version before
# (left as it is: every trial works on a copy), DATE a login date its
# periods accept. A first login, traced, counts every call on the data
# file, its WAL, shared memory and journal and the lock file (opens,
# writes, syncs, truncations, removals, renames, links and locks, and the calls
# on the data folder the lock file is opened and removed through); then for
# each call a copy's login is killed (SIGKILL, by strace) right at it, and the
# next start, untraced, must log in (a run that made fewer such calls is
# "not reached" and checked alike), bring the file up to date, give the
# same rows as the login nobody killed, leave the data folder as that one
# did, and leave nothing in its temporary folder (a folder of each trial's
# own) but the folders every start makes there. One line per trial, then a
# tally; the exit code is 1 when a trial fails. Needs strace and sqlite3.
set -u
SRC=$(realpath "$1"); DATE=$2; JOBS=${3:-4}
RUN=$(realpath "${PROGRAM_RUN:-build/tests/app/program_run}")
CALLS=openat,pwrite64,write,fdatasync,fsync,ftruncate,unlink,unlinkat,rename,renameat,renameat2,linkat,fcntl,flock
[ "${WATCH:-}" = all ] && CALLS=pwrite64,write,fdatasync,fsync,ftruncate,unlink,unlinkat,rename,renameat,renameat2,linkat,mkdir,rmdir
WORK=$(mktemp -d /tmp/kill-trial-upgrade.XXXXXX)
WATCH=${WATCH:-}
export SRC DATE RUN CALLS WORK WATCH QT_QPA_PLATFORM=offscreen

# With WATCH=all, every such call of the process counts, on any file (the
# temporary folder's included), and mkdir and rmdir with them.
watched() {
    [ "${WATCH:-}" = all ] && return
    for f in zv_main.mdb zv_main.mdb-wal zv_main.mdb-shm zv_main.mdb-journal jxc.lock; do
        printf -- ' -P %s' "$1/data/$f"
    done
    # The lock file is opened and removed by its name in the folder.
    printf -- ' -P %s' "$1/data"
}
rowsOf() { sqlite3 "$1/data/zv_main.mdb" .dump; }
made() { find "$1" -mindepth 1 -not -path "$1/jxc-xlsx-$(id -u)" -not -path "$1/runtime-*" | sort; }
export -f watched rowsOf made

cp -a "$SRC" "$WORK/ref" && mkdir "$WORK/ref-tmp"
TMPDIR=$WORK/ref-tmp strace -f -qq $(watched "$WORK/ref") -e trace=$CALLS -o "$WORK/calls.log" \
    "$RUN" "$WORK/ref" "$DATE" login >/dev/null 2>&1
rowsOf "$WORK/ref" >"$WORK/ref.rows"
UP_TO_DATE=$(sqlite3 "$WORK/ref/data/zv_main.mdb" 'PRAGMA user_version')
export UP_TO_DATE
ls -A "$WORK/ref/data" >"$WORK/ref.files"

trial() {
    local call=$1 n=$2 t=$WORK/t-$1-$2
    cp -a "$SRC" "$t" && mkdir "$t-tmp"
    { TMPDIR=$t-tmp strace -f -qq $(watched "$t") -e trace="$call" -e inject="$call:signal=KILL:when=$n" -o /dev/null \
        "$RUN" "$t" "$DATE" login >"$t.first"; } 2>/dev/null
    local first=$?
    # The version the kill left, read from a copy (reading the file itself
    # would recover its WAL before the next start does).
    mkdir "$t-look" && cp -a "$t/data/." "$t-look/"
    local left; left=$(sqlite3 "$t-look/zv_main.mdb" 'PRAGMA user_version' 2>&1)
    TMPDIR=$t-tmp "$RUN" "$t" "$DATE" login >"$t.next" 2>/dev/null
    local next=$? why=""
    # A run of fewer such calls than the counted one ends as usual.
    local killed=killed
    [ $first -eq 137 ] || killed="not-reached($first)"
    [ $next -eq 0 ] || why="$why next-start($next)"
    grep -q "无法登录\|程序已经运行\|上次" "$t.next" && why="$why said:$(grep -m1 message "$t.next")"
    [ "$(sqlite3 "$t/data/zv_main.mdb" 'PRAGMA user_version')" = "$UP_TO_DATE" ] || why="$why not-up-to-date"
    [ "$(sqlite3 "$t/data/zv_main.mdb" 'PRAGMA integrity_check')" = ok ] || why="$why damaged"
    rowsOf "$t" | cmp -s - "$WORK/ref.rows" || why="$why rows-differ"
    ls -A "$t/data" | cmp -s - "$WORK/ref.files" || why="$why left-in-data:$(ls -A "$t/data" | tr '\n' ' ')"
    [ -z "$(made "$t-tmp")" ] || why="$why left-in-tmp:$(made "$t-tmp" | tr '\n' ' ')"
    echo "$call#$n $killed version-after-kill=$left ${why:-ok}"
    [ -n "$why" ] || rm -rf "$t" "$t-tmp" "$t-look" "$t.first" "$t.next"
}
export -f trial

awk '{ sub(/\(.*/, "", $2); print $2 }' "$WORK/calls.log" | sort | uniq -c | while read -r count call; do
    for n in $(seq 1 "$count"); do echo "$call $n"; done
done | xargs -P "$JOBS" -n 2 bash -c 'trial "$0" "$1"' | sort -t'#' -k1,1 -k2n | tee "$WORK/trials"
total=$(grep -c ' killed ' "$WORK/trials"); failed=$(grep -vc ' ok$' "$WORK/trials")
echo "killed: $total (before the upgrade's commit: $(grep ' killed ' "$WORK/trials" | grep -vc " version-after-kill=$UP_TO_DATE "), after: $(grep -c " killed version-after-kill=$UP_TO_DATE " "$WORK/trials")), not reached: $(grep -c ' not-reached' "$WORK/trials"), failed: $failed (work folder $WORK)"
[ "$failed" -eq 0 ]
