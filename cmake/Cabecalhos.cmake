# The layers, checked by the compiler. No source folder is on any include path: each library
# offers its headers through a folder of its own in the build tree (build/camadas/<target>),
# one forwarding header per offered header, and a target sees only the folders of the
# libraries it links. An include of a layer the target may not use then does not compile.
# A file still reaches the headers of its own folder, as every compiler looks there first.
#
# A library offers the header beside each of its sources (X.h for X.cpp) and the header-only
# files it names. Every offered header is also reachable by folder ("device/Logger.h"); a name
# that two folders use is offered by folder only (POR_PASTA), so no include order can pick the
# wrong one.

# dativa_cabecalhos(<target> [<header-only file>...] [POR_PASTA <header>...])
# Paths are relative to the calling folder. May be called again to add headers; the folders
# are written by dativa_monta_cabecalhos, once every folder has added its sources.
function(dativa_cabecalhos alvo)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "POR_PASTA")
    foreach(lista arg_UNPARSED_ARGUMENTS arg_POR_PASTA)
        set(absolutos)
        foreach(cabecalho IN LISTS ${lista})
            cmake_path(ABSOLUTE_PATH cabecalho BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                       NORMALIZE OUTPUT_VARIABLE absoluto)
            list(APPEND absolutos ${absoluto})
        endforeach()
        set(${lista} ${absolutos})
    endforeach()
    set_property(TARGET ${alvo} APPEND PROPERTY DATIVA_CABECALHOS ${arg_UNPARSED_ARGUMENTS})
    set_property(TARGET ${alvo} APPEND PROPERTY DATIVA_POR_PASTA ${arg_POR_PASTA})

    get_property(alvos GLOBAL PROPERTY DATIVA_ALVOS_COM_CABECALHOS)
    if(NOT alvo IN_LIST alvos)
        set_property(GLOBAL APPEND PROPERTY DATIVA_ALVOS_COM_CABECALHOS ${alvo})
        get_target_property(tipo ${alvo} TYPE)
        if(tipo STREQUAL "INTERFACE_LIBRARY")
            target_include_directories(${alvo} INTERFACE ${CMAKE_BINARY_DIR}/camadas/${alvo})
        else()
            target_include_directories(${alvo} PUBLIC ${CMAKE_BINARY_DIR}/camadas/${alvo})
        endif()
    endif()
endfunction()

# Writes build/camadas/<target> for every target named to dativa_cabecalhos. A forwarding
# header is rewritten only when its text changes, so a new configure rebuilds nothing.
function(dativa_monta_cabecalhos)
    get_property(alvos GLOBAL PROPERTY DATIVA_ALVOS_COM_CABECALHOS)
    foreach(alvo IN LISTS alvos)
        get_target_property(fontes ${alvo} SOURCES)
        get_target_property(pasta_alvo ${alvo} SOURCE_DIR)
        get_target_property(cabecalhos ${alvo} DATIVA_CABECALHOS)
        get_target_property(por_pasta ${alvo} DATIVA_POR_PASTA)
        if(NOT cabecalhos)
            set(cabecalhos)
        endif()
        if(NOT por_pasta)
            set(por_pasta)
        endif()
        if(fontes)
            foreach(fonte IN LISTS fontes)
                if(fonte MATCHES "\\$<" OR NOT fonte MATCHES "\\.cpp$")
                    continue()
                endif()
                cmake_path(ABSOLUTE_PATH fonte BASE_DIRECTORY ${pasta_alvo} NORMALIZE)
                cmake_path(REPLACE_EXTENSION fonte LAST_ONLY .h OUTPUT_VARIABLE cabecalho)
                if(EXISTS ${cabecalho})
                    list(APPEND cabecalhos ${cabecalho})
                endif()
            endforeach()
        endif()
        list(APPEND cabecalhos ${por_pasta})
        list(REMOVE_DUPLICATES cabecalhos)

        set(vista ${CMAKE_BINARY_DIR}/camadas/${alvo})
        set(escritos)
        foreach(cabecalho IN LISTS cabecalhos)
            if(NOT EXISTS ${cabecalho})
                message(FATAL_ERROR "${alvo} offers ${cabecalho}, which does not exist")
            endif()
            cmake_path(GET cabecalho FILENAME nome)
            cmake_path(RELATIVE_PATH cabecalho BASE_DIRECTORY ${PROJECT_SOURCE_DIR}
                       OUTPUT_VARIABLE relativo)
            set(caminhos ${vista}/${relativo})
            if(NOT cabecalho IN_LIST por_pasta)
                list(APPEND caminhos ${vista}/${nome})
            endif()
            foreach(caminho IN LISTS caminhos)
                file(CONFIGURE OUTPUT ${caminho} CONTENT
                     "// ${relativo}, as ${alvo} offers it (written by CMake).\n#include \"${cabecalho}\"\n")
                list(APPEND escritos ${caminho})
            endforeach()
        endforeach()

        # A header no longer offered must not stay reachable.
        file(GLOB_RECURSE existentes LIST_DIRECTORIES false ${vista}/*)
        foreach(existente IN LISTS existentes)
            if(NOT existente IN_LIST escritos)
                file(REMOVE ${existente})
            endif()
        endforeach()
    endforeach()
endfunction()
