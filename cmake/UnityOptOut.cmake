# Sources compiled on their own in a unity build (paths from the top of the tree), for clashes
# that scripts/unity-batches does not see. A source added here needs no other change.
set(QIVO_UNITY_OPT_OUT
    # Reads the pre-fill service's process message by the name that the verification service's
    # header gives its own at file scope, which an earlier source of a batch may include.
    Tests/Prefill/SectionBaseTest.cpp
)

# The sources that read QIVO_HELPDESK: the helpdesk build defines it for them alone, and they
# compile on their own in every build, so that every other object of a helpdesk build is the
# default build's and comes from ccache.
set(QIVO_HELPDESK_SOURCES
    Source/Common/ProgramIdentity.cpp
    Source/Files/QivoFile.cpp
    Source/Shell/MainForm.cpp
    Source/Shell/InternalsViewer.cpp
    Source/Shell/HelpdeskTools.cpp
    Tests/Shell/InternalsViewerTest.cpp
    Tests/Shell/HelpdeskToolsTest.cpp
)
list(APPEND QIVO_UNITY_OPT_OUT ${QIVO_HELPDESK_SOURCES})
