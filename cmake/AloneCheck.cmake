# Every source of src/, suite/ and tests/ compiled on its own, and every header there that no
# source includes first, syntax only and without the precompiled header: a file missing an
# include of its own fails, whatever the precompiled header or the other sources of its batch
# hold. It compiles with its target's own options and warnings, as errors: what the build without
# precompiled headers refuses (a delete of a type only declared, which is a warning), it refuses
# first. The target er_alone_check builds every check (scripts/check-alone --all); the test
# compiles_alone builds those of the files changed since the recorded commit, which it finds
# through alone_check_files.txt in the build folder ("file<TAB>stamp" per check). Each check leaves
# a stamp: only a file that changed, or one whose includes changed, is compiled again.

# The syntax-only compile of `file` (absolute) with the flags of `flags_target`, leaving `stamp`.
function(er_alone_command file stamp flags_target what)
    set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${flags_target},INCLUDE_DIRECTORIES>>")
    set(definitions "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${flags_target},COMPILE_DEFINITIONS>>")
    set(options "$<TARGET_PROPERTY:${flags_target},COMPILE_OPTIONS>")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -fPIC
            "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
            "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
            ${options} -Werror
            ${ARGN}
            -MD -MF ${stamp}.d -MT ${stamp} ${file}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${file}
        DEPFILE ${stamp}.d
        COMMENT "Compiling ${what} on its own"
        COMMAND_EXPAND_LISTS
        VERBATIM)
endfunction()

# Writes `text` to `path` only when the file does not already hold it, so that nothing built from
# it is rebuilt for a configure run alone.
function(er_write_if_changed path text)
    set(old "")
    if(EXISTS ${path})
        file(READ ${path} old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE ${path} "${text}")
    endif()
endfunction()

# The targets defined in `dir` and the folders below it.
function(er_targets_below dir out)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        er_targets_below(${sub} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The header `source` includes before anything else (absolute path), or empty: a source that
# starts with its own header compiles that header on its own as well.
function(er_first_header source out)
    set(${out} "" PARENT_SCOPE)
    file(STRINGS ${source} first REGEX "^[ \t]*#" LIMIT_COUNT 1)
    if(NOT first MATCHES "^#include \"([^\"]+)\"")
        return()
    endif()
    get_filename_component(dir ${source} DIRECTORY)
    foreach(base ${dir} ${PROJECT_SOURCE_DIR}/src/platform ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}
                 ${PROJECT_SOURCE_DIR}/tests)
        if(EXISTS ${base}/${CMAKE_MATCH_1})
            get_filename_component(header ${base}/${CMAKE_MATCH_1} REALPATH)
            set(${out} ${header} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# `header_flags_target` gives the flags of the headers checked alone: one that sees every folder.
function(er_add_alone_check header_flags_target)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/alone_check)
    set(stamps)
    set(checked)
    set(first_headers)
    set(files "")
    er_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
            if(NOT relative MATCHES "^(src|suite|tests)/" OR relative IN_LIST checked)
                continue()
            endif()
            list(APPEND checked ${relative})
            if(NOT DEFINED target_of_${source_dir})
                set(target_of_${source_dir} ${target})
            endif()
            get_source_file_property(own ${path} DIRECTORY ${source_dir} COMPILE_DEFINITIONS)
            set(own_flags)
            if(NOT own)
                set(own)
            endif()
            foreach(definition IN LISTS own)
                list(APPEND own_flags -D${definition})
            endforeach()
            string(REGEX REPLACE "[/.]" "_" name ${relative})
            set(stamp ${out_dir}/${name}.stamp)
            er_alone_command(${path} ${stamp} ${target} ${relative} ${own_flags})
            list(APPEND stamps ${stamp})
            file(RELATIVE_PATH stamp_in_build ${CMAKE_BINARY_DIR} ${stamp})
            string(APPEND files "${relative}\t${stamp_in_build}\n")
            er_first_header(${path} header)
            if(header)
                list(APPEND first_headers ${header})
            endif()
        endforeach()
    endforeach()

    # The headers that no source includes first, each through a source of its own: those of src/
    # with the flags of `header_flags_target`, the others with those of their own folder's target.
    foreach(top src suite tests)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${top}/*.h)
        list(SORT headers)
        foreach(header IN LISTS headers)
            get_filename_component(real ${header} REALPATH)
            if(real IN_LIST first_headers)
                continue()
            endif()
            # A file without "#pragma once" is a list included inside another file (X-macros),
            # not a header of its own.
            file(STRINGS ${header} guard REGEX "^#pragma once" LIMIT_COUNT 1)
            if(NOT guard)
                continue()
            endif()
            set(flags_target ${header_flags_target})
            if(NOT top STREQUAL "src")
                get_filename_component(dir ${header} DIRECTORY)
                while(NOT DEFINED target_of_${dir} AND dir MATCHES "^${PROJECT_SOURCE_DIR}/${top}/")
                    get_filename_component(dir ${dir} DIRECTORY)
                endwhile()
                if(NOT DEFINED target_of_${dir})
                    message(FATAL_ERROR "No target builds the folder of ${header}")
                endif()
                set(flags_target ${target_of_${dir}})
            endif()
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
            string(REGEX REPLACE "[/.]" "_" name ${relative})
            set(source ${out_dir}/${name}.cpp)
            er_write_if_changed(${source} "#include \"${header}\"\n")
            er_alone_command(${source} ${out_dir}/${name}.stamp ${flags_target} ${relative})
            list(APPEND stamps ${out_dir}/${name}.stamp)
            file(RELATIVE_PATH stamp_in_build ${CMAKE_BINARY_DIR} ${out_dir}/${name}.stamp)
            string(APPEND files "${relative}\t${stamp_in_build}\n")
        endforeach()
    endforeach()
    add_custom_target(er_alone_check DEPENDS ${stamps})
    er_write_if_changed(${CMAKE_BINARY_DIR}/alone_check_files.txt "${files}")
endfunction()
