"""The verdict of a check: each expectation printed with what was found, a
difference with what was expected, and a count of the differences."""
import sys

failures = 0


def expect(what, expected, actual):
    global failures
    if expected == actual:
        print(f"  {what}: {actual}")
    else:
        failures += 1
        print(f"  {what} differs\n    expected: {expected}\n    actual:   {actual}", file=sys.stderr)


def fail(what):
    global failures
    failures += 1
    print(f"  {what}", file=sys.stderr)
