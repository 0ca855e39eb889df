# Every header of src/ compiled on its own (one generated source per header, syntax only), so
# that a header missing an include of its own fails whatever the precompiled header holds; the
# test headers_compile_alone builds the target er_header_check. Each check leaves a stamp: only
# a header that changed, or one whose includes changed, is compiled again. The flags are those
# of the program's parts, which see every folder.
function(er_add_header_check flags_target)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*.h)
    list(SORT headers)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/header_check)
    set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${flags_target},INCLUDE_DIRECTORIES>>")
    set(definitions "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${flags_target},COMPILE_DEFINITIONS>>")
    set(stamps)
    foreach(header IN LISTS headers)
        # A file without "#pragma once" is a list included inside another file (X-macros), not a
        # header of its own.
        file(STRINGS ${PROJECT_SOURCE_DIR}/src/${header} guard REGEX "^#pragma once" LIMIT_COUNT 1)
        if(NOT guard)
            continue()
        endif()
        string(REGEX REPLACE "[/.]" "_" name ${header})
        set(source ${out_dir}/${name}.cpp)
        set(stamp ${out_dir}/${name}.stamp)
        set(text "#include \"${header}\"\n")
        if(EXISTS ${source})
            file(READ ${source} old)
        else()
            set(old "")
        endif()
        if(NOT old STREQUAL text)
            file(WRITE ${source} ${text})
        endif()
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -fPIC
                "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                -MD -MF ${stamp}.d -MT ${stamp} ${source}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
            DEPENDS ${source}
            DEPFILE ${stamp}.d
            COMMENT "Compiling ${header} on its own"
            COMMAND_EXPAND_LISTS
            VERBATIM)
        list(APPEND stamps ${stamp})
    endforeach()
    add_custom_target(er_header_check DEPENDS ${stamps})
endfunction()
