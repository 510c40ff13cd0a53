# Steps of CI run inside the run's time budget, sourced by .ci/run (and by Tests/CI/budget-test,
# which checks them). The sourcing script sets `start` (its $SECONDS at the start of the run) and
# BUDGET_SECONDS (the run's budget, well inside CI's limit), and has `set -o pipefail` off or on
# as it likes: these functions do not depend on it.
#
# A step's output is shown as it comes and kept, and the step fails when it prints a finding,
# whatever its exit status and whatever the budget does:
#   a sanitizer's report (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer);
#   a failed test (GoogleTest's "[  FAILED  ]", CTest's failed, timed-out or crashed test);
#   a fuzz finding (libFuzzer's crash, leak, timeout or out-of-memory report, an input written),
#   and a fuzz run that ended with a failed status (scripts/run-fuzz says "fuzz run failed: ..."
#   as it ends: a fuzzer that could not start prints nothing else, and the budget may end the
#   others before the script itself can fail).
# A step that the budget ends before its end fails too (a build cut short ran no test, a test run
# cut short did not run every test), unless it was started with --cut-is-not-a-finding: the fuzz
# runs are bounded explorations, and one ended early with nothing found has found nothing. Only
# the budget's own cut is a cut: a step that exits 124 by itself or is killed by a signal before
# the budget ends fails, fuzz run or not.

# The patterns of a finding in a step's output (grep -E).
CI_FINDINGS='ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY: (AddressSanitizer|UndefinedBehaviorSanitizer|LeakSanitizer|libFuzzer)'
CI_FINDINGS+='|: runtime error: |^\[  FAILED  \]|The following tests FAILED|\*\*\*(Failed|Timeout|Exception)'
CI_FINDINGS+='|deadly signal|Test unit written to|^fuzz run failed: '

# Seconds between the request to end a step the budget cuts short and its kill.
CI_KILL_AFTER=${CI_KILL_AFTER:-30}

# What is left of the run's budget, in seconds (at least one: `timeout 0` would mean no limit).
left() {
  local seconds=$((BUDGET_SECONDS - (SECONDS - start)))
  [ "$seconds" -ge 1 ] || seconds=1
  echo "$seconds"
}

# within_budget [--cut-is-not-a-finding] COMMAND...: runs a step inside what is left of the
# budget; fails on a finding in its output, on a failed status, and on a cut (see above).
within_budget() {
  local cut_fails=1
  if [ "${1:-}" = "--cut-is-not-a-finding" ]; then
    cut_fails=0
    shift
  fi
  if [ $((BUDGET_SECONDS - (SECONDS - start))) -le 0 ]; then
    echo "== no time left in the run's budget (${BUDGET_SECONDS} s): not run: $*"
    return $cut_fails
  fi
  local log status limit began ended
  log=$(mktemp)
  limit=$(left)
  began=${EPOCHREALTIME/./}
  # timeout ends the step's whole process group (ctest and the tests it runs); -k: a process that
  # ignores the request to end is killed CI_KILL_AFTER seconds later.
  timeout -k "$CI_KILL_AFTER" "$limit" "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  ended=${EPOCHREALTIME/./}
  local findings
  findings=$(grep -E -c -- "$CI_FINDINGS" "$log" || true)
  rm -f "$log"
  if [ "$findings" -gt 0 ]; then
    echo "== $findings line(s) of its output report a finding (a sanitizer's report, a failed test, a fuzz finding): $*"
    return 1
  fi
  # The budget's own cut: timeout's status (124 when the step ended on its request, 137 when it
  # had to be killed) once the whole limit has passed. A step that exits 124 by itself, or that
  # something else kills, before the limit was not cut by the budget and fails by its status.
  if { [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; } && [ $((ended - began)) -ge $((limit * 1000000)) ]; then
    if [ "$cut_fails" -eq 1 ]; then
      echo "== the run's budget (${BUDGET_SECONDS} s) ended this step before its end, so it did not do all it is for: $*"
      return 1
    fi
    echo "== the run's budget (${BUDGET_SECONDS} s) ended this step before its end, with no finding so far: $*"
    return 0
  fi
  if [ "$status" -ne 0 ]; then
    echo "== this step failed with status $status before the run's budget ended: $*"
  fi
  return "$status"
}
