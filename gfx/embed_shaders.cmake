# Builds shader sources (<name>.glsl) into the program as a C++ table of
# names and texts, a row for each shader a source makes (its variants, see
# shader_variants.cmake). Included from a CMakeLists.txt it defines
# r6_embed_shaders(); run with -P it writes one table, which is what the
# build step set up by that function does.

include(${CMAKE_CURRENT_LIST_DIR}/shader_variants.cmake)

if(CMAKE_SCRIPT_MODE_FILE)
  # OUTPUT, INPUTS ("|"-separated), HEADER, NAMESPACE, TYPE, TABLE, COUNT
  # (may be empty) and SIZES (ON: each entry also carries its byte count).
  string(REPLACE "|" ";" inputs "${INPUTS}")
  set(body "")
  set(table "")
  set(count 0)
  set(names "")
  foreach(file IN LISTS inputs)
    if(file STREQUAL "")
      continue()
    endif()
    r6_shader_variants("${file}" variants)
    foreach(name IN LISTS variants)
      list(FIND names ${name} at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "${file}: a second shader named ${name}")
      endif()
      list(APPEND names ${name})
      r6_resolve_shader("${file}" ${name} text error)
      if(NOT error STREQUAL "")
        message(FATAL_ERROR "${error}")
      endif()
      string(HEX "${text}" hex)
      string(LENGTH "${hex}" hexLength)
      math(EXPR size "${hexLength} / 2")
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
      string(APPEND body "const unsigned char kShader${count}[] = {${bytes}0x00};\n")
      set(entry "\"${name}\", reinterpret_cast<const char*>(kShader${count})")
      if(SIZES)
        string(APPEND entry ", ${size}")
      endif()
      string(APPEND table "    {${entry}},\n")
      math(EXPR count "${count} + 1")
    endforeach()
  endforeach()
  set(end "nullptr, nullptr")
  if(SIZES)
    string(APPEND end ", 0")
  endif()
  set(out "// Written by the build from the shader files; do not edit.\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\nnamespace {\n${body}}  // namespace\n\nconst ${TYPE} ${TABLE}[] = {\n${table}    {${end}},\n};\n")
  if(COUNT)
    string(APPEND out "const size_t ${COUNT} = ${count};\n")
  endif()
  string(APPEND out "\n}  // namespace ${NAMESPACE}\n")
  file(WRITE "${OUTPUT}" "${out}")
  return()
endif()

include_guard(GLOBAL)

# r6_embed_shaders(<output .cpp>
#                  FOLDERS <folders whose *.glsl are taken, in name order>
#                  HEADER <header declaring the table> NAMESPACE <namespace>
#                  TYPE <entry type> TABLE <table name>
#                  [COUNT <name of the entry count>] [SIZES])
# The table ends with an entry whose name is null.
function(r6_embed_shaders output)
  cmake_parse_arguments(E "SIZES" "HEADER;NAMESPACE;TYPE;TABLE;COUNT" "FOLDERS" ${ARGN})
  set(files "")
  foreach(folder IN LISTS E_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${folder}/*.glsl)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  string(REPLACE ";" "|" inputs "${files}")
  if(E_SIZES)
    set(sizes ON)
  else()
    set(sizes OFF)
  endif()
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  get_filename_component(here ${script} DIRECTORY)
  get_filename_component(shown ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DINPUTS=${inputs} -DHEADER=${E_HEADER}
            -DNAMESPACE=${E_NAMESPACE} -DTYPE=${E_TYPE} -DTABLE=${E_TABLE} -DCOUNT=${E_COUNT}
            -DSIZES=${sizes} -P ${script}
    DEPENDS ${files} ${script} ${here}/shader_variants.cmake
    COMMENT "Embedding shaders into ${shown}"
    VERBATIM)
endfunction()
