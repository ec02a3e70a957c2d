# Writes OUTPUT, a C++ source defining BackendMigrations() from the schema steps in DIR, so the
# backend carries its steps inside the program and reads no file for them at run time.
#
# A step is one file, NNNN_<name>.sql, numbered from 0001 without gaps. Its first line is
# "-- <what the step does>", the description a failing step is reported with; the rest of the file
# is the step's SQL.
#
#   cmake -DDIR=<folder of the steps> -DOUTPUT=<source to write> -P embed_migrations.cmake

get_filename_component(DIR "${DIR}" ABSOLUTE)
file(GLOB steps RELATIVE "${DIR}" "${DIR}/*.sql")
list(SORT steps)
if(NOT steps)
  message(FATAL_ERROR "no schema steps in ${DIR}")
endif()

set(expected 1)
set(entries "")
foreach(step IN LISTS steps)
  if(NOT step MATCHES "^([0-9][0-9][0-9][0-9])_[a-z0-9_]+\\.sql$")
    message(FATAL_ERROR "schema step ${step}: a step's file is named NNNN_<name>.sql, in lower case")
  endif()
  math(EXPR number "${CMAKE_MATCH_1}")
  if(NOT number EQUAL expected)
    message(FATAL_ERROR "schema step ${step}: step ${expected} is missing; the steps are numbered without gaps")
  endif()
  file(READ "${DIR}/${step}" text)
  string(FIND "${text}" "\n" line_end)
  if(line_end LESS 0)
    message(FATAL_ERROR "schema step ${step}: the file holds no SQL after its description line")
  endif()
  string(SUBSTRING "${text}" 0 ${line_end} first_line)
  if(NOT first_line MATCHES "^-- ([^\"\\\\]+)$")
    message(FATAL_ERROR "schema step ${step}: the first line is \"-- <what the step does>\" (no quotes or backslashes)")
  endif()
  set(description "${CMAKE_MATCH_1}")
  math(EXPR sql_start "${line_end} + 1")
  string(SUBSTRING "${text}" ${sql_start} -1 sql)
  string(FIND "${sql}" ")step\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "schema step ${step}: the SQL holds the text )step\" that ends the embedded string")
  endif()
  string(APPEND entries "    {${number}, \"${description}\", R\"step(${sql})step\"},\n")
  math(EXPR expected "${expected} + 1")
endforeach()

set(source "// Written by localbackend/embed_migrations.cmake from localbackend/migrations/*.sql; edit those.
#include \"localbackend/migrations.h\"

namespace tri {
namespace {

constexpr Migration kEmbeddedSchemaSteps[] = {
${entries}};

}  // namespace

std::span<const Migration> BackendMigrations() { return kEmbeddedSchemaSteps; }

}  // namespace tri
")
# Written only when it changed, so an unchanged step compiles nothing again.
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
