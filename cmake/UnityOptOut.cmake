# Sources compiled on their own in a unity build (paths from the top of the tree), for clashes
# that scripts/unity-clashes does not see. A source added here needs no other change.
set(QIVO_UNITY_OPT_OUT
)
