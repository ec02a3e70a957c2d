# Runs the built game on a script in a fresh data folder and checks what it printed.
# Variables: CASE, TRIATHLON (the executable), SOURCE_DIR (the repository), WORK_DIR (scratch).

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(fixtures "${SOURCE_DIR}/tests/app/fixtures")
set(common --data-dir "${WORK_DIR}/data" --resources "${SOURCE_DIR}/data" --seed 1)

# The English text of a key, read from the shipped table so the check follows its wording.
function(english_text key out_var)
  file(STRINGS "${SOURCE_DIR}/data/lang/texts.tsv" rows ENCODING UTF-8)
  set(column -1)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" cells "${row}")
    list(GET cells 0 first)
    if(first STREQUAL "Key")
      list(FIND cells "English" column)
    elseif(first STREQUAL key AND column GREATER 0)
      list(LENGTH cells count)
      if(column LESS count)
        list(GET cells ${column} text)
        set(${out_var} "${text}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no English text for ${key} in texts.tsv")
endfunction()

if(CASE STREQUAL "clicks_placeholder_button")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/placeholder.script" ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  english_text(PlaceholderTitle title)
  english_text(PlaceholderClicked clicked)
  string(FIND "${out}" "StartPanel/Title  Text \"${title}\"\n" before)
  string(FIND "${out}" "StartPanel/Title  Text \"${clicked}\"\n" after)
  string(FIND "${out}" "StartPanel/Progress  Slider 0.50\n" slid)
  if(before EQUAL -1 OR after EQUAL -1 OR slid EQUAL -1 OR NOT before LESS after)
    message(FATAL_ERROR "the listing does not show the title changing from '${title}' to '${clicked}':\n${out}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "unexpected output on standard error:\n${err}")
  endif()
  foreach(file device-id logs/debug.log)
    if(NOT EXISTS "${WORK_DIR}/data/${file}")
      message(FATAL_ERROR "the data folder has no ${file}")
    endif()
  endforeach()

elseif(CASE STREQUAL "lists_services")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/services.script" ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(CONCAT expected "advert loads succeed\nno adverts\nadvert loads fail\nno adverts\n"
                         "no notifications scheduled\nno links opened\nno shares\nmusic: none\neffects played: 0\n")
  if(NOT code EQUAL 0 OR NOT out STREQUAL expected OR NOT err STREQUAL "")
    message(FATAL_ERROR "exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
  endif()

elseif(CASE STREQUAL "stops_at_first_error")
  set(script "${fixtures}/stops_at_first_error.script")
  execute_process(COMMAND "${TRIATHLON}" --script "${script}" ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err STREQUAL "${script}:2: error: no active object named 'Nowhere'\n")
    message(FATAL_ERROR "exit code ${code}, stderr:\n${err}")
  endif()

elseif(CASE STREQUAL "rejects_bad_option")
  execute_process(COMMAND "${TRIATHLON}" --speed 3 ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err MATCHES "unknown option '--speed'.*usage: ")
    message(FATAL_ERROR "exit code ${code}, stderr:\n${err}")
  endif()

elseif(CASE STREQUAL "reports_unreadable_files")
  execute_process(COMMAND "${TRIATHLON}" --script "${WORK_DIR}/none.script" ${common}
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "cannot open the script .*none.script")
    message(FATAL_ERROR "missing script: exit code ${code}, stderr:\n${err}")
  endif()
  file(WRITE "${WORK_DIR}/broken.json" "{ \"backend\": ")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/placeholder.script" ${common}
                          --settings "${WORK_DIR}/broken.json"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "settings: .*broken.json" OR NOT out STREQUAL "")
    message(FATAL_ERROR "broken settings: exit code ${code}, stdout:\n${out}\nstderr:\n${err}")
  endif()

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
