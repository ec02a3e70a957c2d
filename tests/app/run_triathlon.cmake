# Runs the built game on a script in a fresh data folder and checks what it printed.
# Variables: CASE, TRIATHLON (the executable), SOURCE_DIR (the repository), WORK_DIR (scratch),
# VERSION (the version the game shows).

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(fixtures "${SOURCE_DIR}/tests/app/fixtures")
set(common --data-dir "${WORK_DIR}/data" --resources "${SOURCE_DIR}/data" --seed 1)

# The text of a key in a language, read from the shipped table so the check follows its wording.
function(shipped_text key language out_var)
  file(STRINGS "${SOURCE_DIR}/data/lang/texts.tsv" rows ENCODING UTF-8)
  set(column -1)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" cells "${row}")
    list(GET cells 0 first)
    if(first STREQUAL "Key")
      list(FIND cells "${language}" column)
    elseif(first STREQUAL key AND column GREATER 0)
      list(LENGTH cells count)
      if(column LESS count)
        list(GET cells ${column} text)
        set(${out_var} "${text}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no ${language} text for ${key} in texts.tsv")
endfunction()

function(english_text key out_var)
  shipped_text("${key}" English text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Plays fixtures/NAME.script with the common options and puts what it printed into `out`; any
# exit code but 0, or anything on standard error, fails the case.
function(play_fixture name)
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/${name}.script" ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE printed ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${name}: exit code ${code}\nstdout:\n${printed}\nstderr:\n${err}")
  endif()
  set(out "${printed}" PARENT_SCOPE)
endfunction()

# The first listings of the home scene in an output, one into each variable named after the
# text, cut out by position (a text of a listing may hold any character).
function(cut_listings text)
  set(rest "${text}")
  foreach(listing IN LISTS ARGN)
    string(FIND "${rest}" "scene Home\n" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "expected a listing of the home scene for '${listing}':\n${text}")
    endif()
    math(EXPR start "${start} + 11")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "scene Home\n" end)
    string(SUBSTRING "${rest}" 0 ${end} cut)
    set(${listing} "${cut}" PARENT_SCOPE)
  endforeach()
endfunction()

# Every listing of the home scene in an output, in order, into listing_0, listing_1, ...; their
# number into `count`.
function(split_listings text)
  set(rest "${text}")
  set(n 0)
  string(FIND "${rest}" "scene Home\n" start)
  while(NOT start EQUAL -1)
    math(EXPR start "${start} + 11")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "scene Home\n" next)
    string(SUBSTRING "${rest}" 0 ${next} cut)
    set(listing_${n} "${cut}" PARENT_SCOPE)
    math(EXPR n "${n} + 1")
    set(start ${next})
  endwhile()
  set(count ${n} PARENT_SCOPE)
endfunction()

# Fails unless `text` (what a listing or a run printed, named `what` in the message) holds each
# further argument as a whole line.
function(expect_lines text what)
  foreach(line IN LISTS ARGN)
    string(FIND "\n${text}" "\n${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${what} has no line '${line}':\n${text}")
    endif()
  endforeach()
endfunction()

if(CASE STREQUAL "opens_home_login")
  play_fixture(home)
  english_text(Invitado guest)
  set(expected_lines
      "HomePanel/VerText  Text \"Ver. ${VERSION}\""
      "LoginPanel/PressButton  [button]"
      "LoginPanel/GameCenter  [button]"
      "LoginPanel/Guess  [button]"
      "LoginPanel/Guess/Text  Text \"${guest}\"")
  foreach(line IN LISTS expected_lines)
    string(FIND "${out}" "\n${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the listing has no line '${line}':\n${out}")
    endif()
  endforeach()
  # Two listings: the one before the guest button was clicked and the one after it.
  string(REGEX MATCHALL "(^|\n)scene Home\n" listings "${out}")
  list(LENGTH listings count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two listings of the home scene, got ${count}:\n${out}")
  endif()
  # The device store is written only when the game saves it, which the login screen does not.
  foreach(file device-id backend.db logs/debug.log)
    if(NOT EXISTS "${WORK_DIR}/data/${file}")
      message(FATAL_ERROR "the data folder has no ${file}")
    endif()
  endforeach()

elseif(CASE STREQUAL "logs_in_as_guest")
  play_fixture(guest_login)
  # Three listings: the alias entry, the alias refused as too short, and the home panel. Each is
  # cut out of the output by position, as the texts may hold any character.
  cut_listings("${out}" entry refused home)
  english_text("Bienvenido, introduce tu alias" welcome)
  english_text("Error 1" too_short)
  function(expect_line listing line)
    string(FIND "${${listing}}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the ${listing} listing has no line '${line}':\n${${listing}}")
    endif()
  endfunction()
  expect_line(entry "LoginPanel/Titulo  Text \"${welcome}\"")
  expect_line(entry "LoginPanel/MainNameField  InputField \"\"")
  expect_line(refused "LoginPanel/Titulo  Text \"${too_short}\"")
  expect_line(refused "LoginPanel/MainNameField  InputField \"Ana\"")
  expect_line(home "HomePanel/VerText  Text \"Ver. ${VERSION}\"")
  if(home MATCHES "LoginPanel")
    message(FATAL_ERROR "the login screen is still shown after the alias was accepted:\n${home}")
  endif()

elseif(CASE STREQUAL "loads_the_new_player")
  play_fixture(new_player_home)
  # The new player's values as the backend's configuration starts every player.
  file(READ "${SOURCE_DIR}/data/backend/config.json" config)
  string(JSON gold ERROR_VARIABLE no_gold GET "${config}" newPlayer playerGold)
  if(no_gold)
    set(gold 500)
  endif()
  foreach(line "Header/AliasName  Text \"Lucia\"" "Header/Level  Text \"1\""
               "Header/Coins  Text \"${gold}\"" "Header/PCoins  Text \"20\""
               "Header/Life  Text \"10 / 10\"")
    string(FIND "${out}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the home screen has no line '${line}':\n${out}")
    endif()
  endforeach()
  if(out MATCHES "LoginPanel|BackPanel")
    message(FATAL_ERROR "the login screen or a message is still shown:\n${out}")
  endif()

elseif(CASE STREQUAL "watches_an_energy_video")
  play_fixture(energy_video)
  if(NOT out MATCHES "Header/Life  Text \"(12|14|16|18|20) / 10\"")
    message(FATAL_ERROR "the energy did not rise by a video's prize:\n${out}")
  endif()
  if(NOT out MATCHES "RewardPanel" OR out MATCHES "GAdsPanel|BackPanel")
    message(FATAL_ERROR "the reward panel is not shown, or an advert or a message still is:\n${out}")
  endif()

elseif(CASE STREQUAL "saves_and_comes_back")
  # Two runs on one data folder: the second must show the player the first one left.
  set(listings "")
  foreach(script leave_and_return come_back)
    play_fixture(${script})
    # The last listing of the run.
    string(FIND "${out}" "scene Home\n" start REVERSE)
    if(start EQUAL -1)
      message(FATAL_ERROR "${script}: no listing of the home scene:\n${out}")
    endif()
    string(SUBSTRING "${out}" ${start} -1 last)
    if(last MATCHES "LoginPanel|BackPanel")
      message(FATAL_ERROR "${script}: the login screen or a message is shown:\n${last}")
    endif()
    set(header "")
    foreach(field AliasName Level Coins PCoins Life)
      string(REGEX MATCH "Header/${field}  Text \"[^\n]*\"\n" line "${last}")
      if(line STREQUAL "")
        message(FATAL_ERROR "${script}: the home screen shows no ${field}:\n${last}")
      endif()
      string(APPEND header "${line}")
    endforeach()
    list(APPEND listings "${header}")
  endforeach()
  list(GET listings 0 left)
  list(GET listings 1 back)
  if(NOT left STREQUAL back OR NOT left MATCHES "AliasName  Text \"Lucia\"")
    message(FATAL_ERROR "the second run shows another player:\nfirst run:\n${left}\nsecond run:\n${back}")
  endif()

elseif(CASE STREQUAL "walks_main_menu")
  play_fixture(main_menu)
  english_text(Atleta athlete)
  english_text(Amigos friends)
  english_text(Tienda shop)
  shipped_text(Atleta Spanish atleta)
  # The listings in order: the athlete's panel, the friends' panel, the shop over the panels,
  # the home panel, the athlete in Spanish, and the home screen with the options closed.
  # The listings, cut apart at their "scene Home" lines (brackets in them rule out CMake lists).
  split_listings("${out}")
  if(NOT count EQUAL 6)
    message(FATAL_ERROR "expected six listings, got ${count}:\n${out}")
  endif()
  set(expected
      "Header/MainTitleText  Text \"${athlete}\"|PlayerPanel"
      "Header/MainTitleText  Text \"${friends}\"|FriendPanel"
      "Header/MainTitleText  Text \"${shop}\"|StorePanel"
      "Header/MainTitleText  Text \"\"|HomePanel/VerText"
      "Header/MainTitleText  Text \"${atleta}\"|OptionPanel"
      "Header/MainTitleText  Text \"${athlete}\"|PlayerPanel")
  foreach(i RANGE 5)
    set(listing "\n${listing_${i}}")
    list(GET expected ${i} pair)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 title)
    list(GET pair 1 panel)
    string(FIND "${listing}" "${title}" found_title)
    string(FIND "${listing}" "\n${panel}" found_panel)
    if(found_title EQUAL -1 OR found_panel EQUAL -1)
      message(FATAL_ERROR "listing ${i} lacks '${title}' or '${panel}':\n${listing}")
    endif()
  endforeach()
  # A main panel off screen is not listed: the friends' panel shows no athlete's panel beside it.
  string(FIND "\n${listing_1}" "\nPlayerPanel" player_found)
  if(NOT player_found EQUAL -1)
    message(FATAL_ERROR "an off-screen panel was listed:\n${listing_1}")
  endif()

elseif(CASE STREQUAL "walks_the_task_screen")
  play_fixture(task_screen)
  english_text(DTask0 chest)
  english_text(Logro17 videos)
  english_text(Nivel level)
  string(REPLACE "[Count]" "10" videos "${videos}")
  english_text(FTask task_prize)
  english_text(FLogro achievement_prize)
  # The listings, cut apart at their "scene Home" lines: the daily tab, the other tasks, the
  # other tasks after the reset, the achievements, the claim-all after a video, the
  # achievements after ten videos, the claimed video achievement.
  split_listings("${out}")
  if(NOT count EQUAL 7)
    message(FATAL_ERROR "expected seven listings, got ${count}:\n${out}")
  endif()
  set(list_path "MainTaskPanel/TaskContentPanel/TasksScroll")
  set(row_path "${list_path}/Content/TaskRow")
  set(expected_0 "${list_path}  ScrollView 1.00  List rows 0-7 of 11"
                 "${row_path}[0]/TitleText  Text \"${chest}\"" "${row_path}[0]/CountText  Text \"0/10\"")
  set(expected_1 "${list_path}  ScrollView 1.00  List rows 0-2 of 3" "MainTaskPanel/ResetAllTask  [button]")
  set(expected_2 "${list_path}  ScrollView 1.00  List rows 0-2 of 3")
  set(expected_3 "MainTaskPanel/LogrosPanel/LogrosScroll  ScrollView 1.00  List rows 0-7 of 18"
                 "LogroRow[0]/TitleText  Text \"${videos}\\n${level} 0\""
                 "LogroRow[0]/Prize1Text  Text \"500\"")
  # The claim-all's prize is drawn, so only its panel is checked; the video achievement's fixed
  # prize shows in the blue coins.
  set(expected_4 "LvlPanel/LvUpText  Text \"${task_prize}\"" "ItemScroll/Content/PrizeCell[0]/views/ItemText  Text")
  set(expected_5 "LogroRow[0]/CountText  Text \"10 / 10\"" "LogroRow[0]/ClaimButton  [button]"
                 "Header/BCoins  Text \"0\"")
  set(expected_6 "Header/BCoins  Text \"500\"" "LvlPanel/LvUpText  Text \"${achievement_prize}\""
                 "LvlPanel/PrizePanel/LvItem2Text  Text \"x500\"" "LogroRow[0]/CountText  Text \"10 / 20\"")
  foreach(i RANGE 6)
    foreach(line IN LISTS expected_${i})
      string(FIND "${listing_${i}}" "${line}" found)
      if(found EQUAL -1)
        message(FATAL_ERROR "listing ${i} has no line '${line}':\n${listing_${i}}")
      endif()
    endforeach()
  endforeach()
  string(FIND "${listing_4}" "ClaimAllTask" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the claim-all button is still listed with nothing left to claim:\n${listing_4}")
  endif()
  # The reset is spent for today: its button is gone, and the slots were drawn again.
  string(FIND "${listing_2}" "ResetAllTask" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the reset button is still listed after the reset:\n${listing_2}")
  endif()
  string(REGEX MATCHALL "TaskRow\\[[0-2]\\]/TitleText  Text \"[^\"]*\"" before "${listing_1}")
  string(REGEX MATCHALL "TaskRow\\[[0-2]\\]/TitleText  Text \"[^\"]*\"" after "${listing_2}")
  list(LENGTH after slots)
  if(NOT slots EQUAL 3 OR "${before}" STREQUAL "${after}")
    message(FATAL_ERROR "the reset did not draw three new tasks:\nbefore: ${before}\nafter: ${after}")
  endif()
elseif(CASE STREQUAL "claims_the_share_reward")
  play_fixture(share_reward)
  english_text(Mail27 thanks)
  string(FIND "${out}" "scene Home\n" second REVERSE)
  string(SUBSTRING "${out}" 0 ${second} first_listing)
  string(SUBSTRING "${out}" ${second} -1 second_listing)
  # A new player's 500 coins and 20 gems, with 50,000 coins, 5 gems and 3 energy added.
  foreach(line "Header/Coins  Text \"50,500\"" "Header/PCoins  Text \"25\"" "LvlPanel/LvUpText  Text \"${thanks}\"")
    string(FIND "${first_listing}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the first return has no line '${line}':\n${first_listing}")
    endif()
  endforeach()
  string(FIND "${second_listing}" "Header/Coins  Text \"50,500\"" found)
  if(found EQUAL -1 OR second_listing MATCHES "LvlPanel")
    message(FATAL_ERROR "the second return paid the share reward again:\n${second_listing}")
  endif()

elseif(CASE STREQUAL "opens_a_tutorial_mission")
  play_fixture(tutorial)
  # Three listings: the list, the mission panel over it, and the home screen after the start.
  cut_listings("${out}" list mission started)
  english_text(Tutorial1 title)
  english_text(DTutorial1 explanation)
  set(row "TutorialPanel/TutorialContentPanel/TutorialList/Content/TutorialRow")
  foreach(line "${row}[0]/NumText  Text \"1\"" "${row}[0]/NameText  Text \"${title}\""
               "${row}[8]/NumText  Text \"9\"" "${row}[1]/Button  [button, not interactable]")
    string(FIND "${list}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the list has no line '${line}':\n${list}")
    endif()
  endforeach()
  foreach(line "TutorialPlusPanel/TutorialPlusTitle  Text \"${title}\""
               "TutorialPlusPanel/TutorialPlusExplain  Text \"${explanation}\""
               "TutorialPlusPanel/TutorialPlusButton  Image \"Botones/Start\"  [button]")
    string(FIND "${mission}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the mission panel has no line '${line}':\n${mission}")
    endif()
  endforeach()
  if(started MATCHES "TutorialPanel|TutorialPlusPanel")
    message(FATAL_ERROR "the tutorial is still shown after the start:\n${started}")
  endif()

elseif(CASE STREQUAL "lists_services")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/services.script" ${common}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(READ "${SOURCE_DIR}/data/settings.json" settings)
  string(JSON video_unit GET "${settings}" rewardedAdUnitId)
  string(CONCAT expected "advert loads succeed\nno adverts\nadvert loads fail\nrewarded video ${video_unit}  idle\n"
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
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/home.script" ${common}
                          --settings "${WORK_DIR}/broken.json"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "settings: .*broken.json" OR NOT out STREQUAL "")
    message(FATAL_ERROR "broken settings: exit code ${code}, stdout:\n${out}\nstderr:\n${err}")
  endif()

elseif(CASE STREQUAL "reports_backend_errors")
  file(WRITE "${WORK_DIR}/remote.json" "{ \"backend\": \"remote\" }")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/home.script" ${common}
                          --settings "${WORK_DIR}/remote.json"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "unknown backend \"remote\"" OR NOT out STREQUAL ""
     OR EXISTS "${WORK_DIR}/data/backend.db")
    message(FATAL_ERROR "unknown backend: exit code ${code}, stdout:\n${out}\nstderr:\n${err}")
  endif()
  file(MAKE_DIRECTORY "${WORK_DIR}/blocked/backend.db")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/home.script" --data-dir "${WORK_DIR}/blocked"
                          --resources "${SOURCE_DIR}/data" --seed 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1 OR NOT err MATCHES "backend database .*blocked/backend.db" OR NOT out STREQUAL "")
    message(FATAL_ERROR "unusable database: exit code ${code}, stdout:\n${out}\nstderr:\n${err}")
  endif()

elseif(CASE STREQUAL "claims_the_code_gift")
  # The shipped game data with a code gift of 300 coins and 20 gems in the backend's configuration.
  file(COPY "${SOURCE_DIR}/data/" DESTINATION "${WORK_DIR}/resources")
  set(config_file "${WORK_DIR}/resources/backend/config.json")
  file(READ "${config_file}" config)
  foreach(pair "CodeM;SPRING" "CodeMP1;2" "CodeMV1;300" "CodeMP2;5" "CodeMV2;20")
    list(GET pair 0 key)
    list(GET pair 1 value)
    string(JSON config SET "${config}" giftCode ${key} "\"${value}\"")
  endforeach()
  file(WRITE "${config_file}" "${config}")
  file(READ "${SOURCE_DIR}/data/backend/config.json" shipped)
  string(JSON gold ERROR_VARIABLE no_gold GET "${shipped}" newPlayer playerGold)
  if(no_gold)
    set(gold 500)
  endif()
  math(EXPR gold_after "${gold} + 300")
  execute_process(COMMAND "${TRIATHLON}" --script "${fixtures}/code_gift.script" --data-dir "${WORK_DIR}/data"
                          --resources "${WORK_DIR}/resources" --seed 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  # The three listings, cut apart at their "scene Home" lines.
  set(rest "${out}")
  foreach(listing first_listing second_listing third_listing)
    string(FIND "${rest}" "scene Home\n" start)
    if(start EQUAL -1)
      message(FATAL_ERROR "expected three listings of the home scene:\n${out}")
    endif()
    math(EXPR start "${start} + 11")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "scene Home\n" end)
    string(SUBSTRING "${rest}" 0 ${end} ${listing})
  endforeach()
  english_text(Mail19 title)
  foreach(line "LvlPanel/LvUpText  Text \"${title}\"" "Header/Coins  Text \"${gold_after}\""
               "Header/PCoins  Text \"40\"" "LvlPanel/BigPrizePanel/ItemScroll/Content/PrizeCell[0]/views/ItemText  Text \"300\""
               "LvlPanel/BigPrizePanel/ItemScroll/Content/PrizeCell[1]/views/ItemText  Text \"20\"")
    string(FIND "${first_listing}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the prize panel listing has no line '${line}':\n${first_listing}")
    endif()
  endforeach()
  if(first_listing MATCHES "BackPanel")
    message(FATAL_ERROR "a message is shown:\n${first_listing}")
  endif()
  # The gift panel again: the code gift is claimed, the coins stay.
  foreach(line "PromoPanel/GiftButton1  [button, not interactable]" "Header/Coins  Text \"${gold_after}\"")
    string(FIND "${second_listing}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the second listing has no line '${line}':\n${second_listing}")
    endif()
  endforeach()
  # The newbie gift: the backend grants the supporter days, the gems come on top of the code gift's.
  english_text(dias days)
  foreach(line "HomePanel/Supporter  Text \"3${days}\"" "Header/PCoins  Text \"140\"")
    string(FIND "${third_listing}" "${line}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the third listing has no line '${line}':\n${third_listing}")
    endif()
  endforeach()

elseif(CASE STREQUAL "profile_and_device_move")
  # Two data folders are two devices on one backend: the second starts with a copy of the first's
  # backend database and a device id of its own.
  function(play script folder seed out_var)
    execute_process(COMMAND "${TRIATHLON}" --script "${script}" --data-dir "${WORK_DIR}/${folder}"
                            --resources "${SOURCE_DIR}/data" --seed ${seed}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR NOT err STREQUAL "")
      message(FATAL_ERROR "${script}: exit code ${code}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
  endfunction()
  function(expect text line)
    string(FIND "${text}" "${line}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "no line '${line}' in:\n${text}")
    endif()
  endfunction()
  file(REMOVE_RECURSE "${WORK_DIR}/first" "${WORK_DIR}/second")
  play("${fixtures}/profile_recovery_a.script" first 1 first_out)
  english_text(Recover9 saved)
  string(REPLACE "[Email]" "luciana@example.com" saved "${saved}")
  english_text(Mensaje message)
  foreach(line "Header/AliasName  Text \"Luciana\"" "Header/FlagImg  Image \"Kesu/Flags/ES\""
               "RecoverPanel/RecoverMsg2  Text \"${saved}\"" "SearchRow0/RankNameText  Text \"Luciana\""
               "SearchRow0/RankFlagImage  Image \"Kesu/Flags/ES\""
               "link: https://community.triathlon-manager.example/groups/international"
               "link: https://store.triathlon-manager.example/apps/triathlon-manager")
    expect("${first_out}" "${line}")
  endforeach()
  file(MAKE_DIRECTORY "${WORK_DIR}/second")
  file(GLOB databases "${WORK_DIR}/first/backend.db*")
  file(COPY ${databases} DESTINATION "${WORK_DIR}/second")
  play("${fixtures}/profile_recovery_b1.script" second 2 asked)
  string(REGEX MATCH "luciana@example.com  \"[^\"]*\"  \"[^\"]*: ([0-9][0-9][0-9][0-9][0-9][0-9])\"" mail "${asked}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no code in the outbox:\n${asked}")
  endif()
  file(READ "${fixtures}/profile_recovery_b2.script" confirm)
  string(REPLACE "CODE" "${CMAKE_MATCH_1}" confirm "${confirm}")
  file(WRITE "${WORK_DIR}/confirm.script" "${confirm}")
  play("${WORK_DIR}/confirm.script" second 2 moved)
  play("${fixtures}/profile_recovery_b3.script" second 2 after)
  expect("${after}" "Header/AliasName  Text \"Luciana\"")
  # The debug logs never hold the code.
  file(GLOB_RECURSE logs "${WORK_DIR}/first/logs/*" "${WORK_DIR}/second/logs/*")
  foreach(log IN LISTS logs)
    file(READ "${log}" content)
    string(FIND "${content}" "${CMAKE_MATCH_1}" leaked)
    if(NOT leaked EQUAL -1)
      message(FATAL_ERROR "the code stands in ${log}")
    endif()
  endforeach()

elseif(CASE STREQUAL "logs_in_with_game_services")
  # The sign-in finishes during the login attempt: one alias entry and no message over it, and
  # on the next start the same player comes back under the game-services name.
  english_text("Bienvenido, introduce tu alias" welcome)
  play_fixture(game_services_login)
  cut_listings("${out}" entry home)
  expect_lines("${entry}" "the alias entry" "LoginPanel/Titulo  Text \"${welcome}\""
               "LoginPanel/MainNameField  InputField \"\"")
  expect_lines("${home}" "the home screen" "Header/AliasName  Text \"Lucia\"")
  if(entry MATCHES "BackPanel" OR home MATCHES "LoginPanel|BackPanel")
    message(FATAL_ERROR "a message over the alias entry, or no home screen after it:\n${entry}\n${home}")
  endif()
  play_fixture(game_services_again)
  expect_lines("${out}" "the next start" "Header/AliasName  Text \"Lucia\"")
  if(out MATCHES "LoginPanel|BackPanel")
    message(FATAL_ERROR "the next start shows the login screen or a message:\n${out}")
  endif()

elseif(CASE STREQUAL "logs_out_and_back")
  # The options while playing, the login choices after the logout, the same player again.
  play_fixture(logout_and_back)
  cut_listings("${out}" options login again)
  english_text(CerrarSesion logout)
  expect_lines("${options}" "the options" "OptionPanel/LogOutButtonLogin/LogOutButton/Text  Text \"${logout}\"")
  expect_lines("${login}" "the screen after the logout" "LoginPanel/Guess  [button]" "Header/AliasName  Text \"\"")
  expect_lines("${again}" "the second login" "Header/AliasName  Text \"Lucia\"")
  if(login MATCHES "LogOutButton|BackPanel" OR again MATCHES "LoginPanel|BackPanel")
    message(FATAL_ERROR "a logout at the login screen, a message, or no home screen again:\n${login}\n${again}")
  endif()

elseif(CASE STREQUAL "comes_back_after_an_hour")
  # The answer to the save of the way out came while the game was away: it is no time-out.
  play_fixture(an_hour_away)
  file(READ "${WORK_DIR}/data/logs/debug.log" log)
  if(out MATCHES "BackPanel" OR log MATCHES "timed out")
    message(FATAL_ERROR "a request counted as timed out after the hour away:\n${out}\n${log}")
  endif()

else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
