# One folder = one static library = one test program.

set(ER_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)

function(er_common_options target)
    target_compile_options(${target} PRIVATE ${ER_WARNINGS})
    # Full debug information on the Qt templates doubles a compile and quintuples its object;
    # line tables still give file and line in a backtrace.
    if(NOT ER_FULL_DEBUG_INFO)
        target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
    endif()
    # No checkout path inside objects or precompiled headers: another clone hits the cache.
    target_compile_options(${target} PRIVATE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
    if(ER_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# The Qt headers most sources include. <QtWidgets> whole makes a 370 MB precompiled header
# whose loading costs more than parsing what a source really uses; this list makes half that
# and compiles faster than no precompiled header at all.
set(ER_PCH_CORE
    <QString> <QStringList> <QVariant> <QVariantList> <QHash> <QList> <QDate> <QDateTime>
    <QDir> <QFileInfo> <QPointer> <QTimer>
    <algorithm> <array> <functional> <memory> <optional> <vector>)
set(ER_PCH_WIDGETS ${ER_PCH_CORE}
    <QApplication> <QKeyEvent> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
    <QRadioButton> <QCheckBox> <QComboBox> <QGroupBox> <QHBoxLayout> <QVBoxLayout> <QGridLayout>
    <QPlainTextEdit> <QDateEdit> <QTabWidget> <QListWidget>)

# A precompiled header costs a long compile of its own, so the widget libraries share one and
# the test programs share another (REUSE_FROM). A host defines only what every user of its
# header defines too (GCC drops a header built with a macro the compile lacks, such as
# QT_SQL_LIB, and -Winvalid-pch makes that an error).
function(er_pch_host name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchHost.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    er_common_options(${name})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

er_pch_host(er_pch_widgets HEADERS ${ER_PCH_WIDGETS} DEPENDS Qt6::Widgets)

# er_add_library(name SOURCES ... DEPENDS ... [PCH WIDGETS | PCH header ...])
# PCH WIDGETS takes the shared widget header; any other list gets a header of its own.
function(er_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PCH" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src/platform ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    er_common_options(${name})
    if(ARG_PCH STREQUAL "WIDGETS")
        target_precompile_headers(${name} REUSE_FROM er_pch_widgets)
    elseif(ARG_PCH)
        target_precompile_headers(${name} PRIVATE ${ARG_PCH})
    endif()
endfunction()

# In a batch each source is an included file, so a test fixture in an unnamed namespace looks
# to GCC like one in a header; the warning does not hold for the source itself.
function(er_unity_test_options target)
    if(ER_UNITY_BUILD)
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# er_add_test(name SOURCES ... DEPENDS ...)
# SCREEN_1366x768: the program's windows are shown on a screen of an ordinary laptop's size.
function(er_add_test name)
    cmake_parse_arguments(ARG "SCREEN_1366x768" "" "SOURCES;DEPENDS" ${ARGN})
    set(platform "offscreen")
    if(ARG_SCREEN_1366x768)
        set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/support/Screen1366x768.json")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE er_test_support ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    er_common_options(${name})
    er_unity_test_options(${name})
    target_precompile_headers(${name} REUSE_FROM er_pch_tests)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}"
        DISCOVERY_TIMEOUT 60)
endfunction()
