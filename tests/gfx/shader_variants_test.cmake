# Run with -P, WORK set: the variants of a source resolved as the embedding
# and the validation resolve them, and the sources they refuse.
include(${CMAKE_CURRENT_LIST_DIR}/../../gfx/shader_variants.cmake)
file(REMOVE_RECURSE "${WORK}")
set(failures "")

function(expect what got want)
  if(NOT got STREQUAL want)
    set(failures "${failures}\n${what}:\n--- got\n${got}\n--- wanted\n${want}" PARENT_SCOPE)
  endif()
endfunction()

# Nested blocks, #else on either side, a directive's own comment, the file's
# other directives kept, no newline after the last line.
file(WRITE "${WORK}/fs_x.glsl" [=[
#version 330 core
#pragma variant fs_x_a A  // only A
 # pragma variant fs_x_ab A B
#pragma optimize(on)
uniform vec4 u_all; // a; b
#ifdef A
uniform vec4 u_a;
#  ifndef B
uniform vec4 u_a_not_b;
#  else  // B
uniform vec4 u_a_b;
#  endif
#else
uniform vec4 u_not_a;
#endif
void main() {}]=])
r6_shader_variants("${WORK}/fs_x.glsl" names)
expect("the names" "${names}" "fs_x;fs_x_a;fs_x_ab")
set(want_fs_x [=[
#version 330 core
#pragma optimize(on)
uniform vec4 u_all; // a; b
uniform vec4 u_not_a;
void main() {}]=])
set(want_fs_x_a [=[
#version 330 core
#pragma optimize(on)
uniform vec4 u_all; // a; b
uniform vec4 u_a;
uniform vec4 u_a_not_b;
void main() {}]=])
set(want_fs_x_ab [=[
#version 330 core
#pragma optimize(on)
uniform vec4 u_all; // a; b
uniform vec4 u_a;
uniform vec4 u_a_b;
void main() {}]=])
foreach(name IN LISTS names)
  r6_resolve_shader("${WORK}/fs_x.glsl" ${name} text error)
  expect("${name}'s error" "${error}" "")
  expect("${name}'s text" "${text}" "${want_${name}}")
endforeach()

# Sources refused, each with the shader asked for and a part of the reason.
set(cases
    "an expression|fs_y|#if A\n#endif\n|#if is not read here"
    "an #elif|fs_y|#ifdef A\n#elif B\n#endif\n|#elif is not read here"
    "a definition|fs_y|#define A 1\n|#define is not read here"
    "#endif alone|fs_y|#endif\n|#endif without #ifdef or #ifndef"
    "#else alone|fs_y|#else\n|#else without #ifdef or #ifndef"
    "a block left open|fs_y|#ifdef A\nx\n|without #endif"
    "two #else|fs_y|#ifdef A\n#else\n#else\n#endif\n|a second #else"
    "#ifdef without a name|fs_y|#ifdef\n#endif\n|takes one name"
    "#endif with a name|fs_y|#ifdef A\n#endif A\n|takes nothing"
    "a name no block tests|fs_y_b|#pragma variant fs_y_b NO_TINT\n#ifdef NO_TINTS\n#endif\n|defines NO_TINT, which no"
    "a variant of the other stage|vs_y|#pragma variant vs_y A\n#ifdef A\n#endif\n|variant vs_y is not a fs_* name"
    "a variant without names|fs_y_b|#pragma variant fs_y_b\n|unreadable variant line"
    "a shader the source does not make|fs_z|#pragma variant fs_y_b A\n#ifdef A\n#endif\n|no variant fs_z")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 name)
  list(GET parts 2 source)
  list(GET parts 3 reason)
  file(WRITE "${WORK}/refused/fs_y.glsl" "#version 330 core\n${source}")
  r6_resolve_shader("${WORK}/refused/fs_y.glsl" ${name} text error)
  string(FIND "${error}" "${reason}" at)
  if(at EQUAL -1 OR NOT text STREQUAL "")
    set(failures "${failures}\n${what}: error \"${error}\", text \"${text}\"")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("resolved and refused as expected")
