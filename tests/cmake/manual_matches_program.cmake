# The manual page PAGE and the program BANK tell the same: the options and environment variables that `bank --help`
# names are those that the page's OPTIONS and ENVIRONMENT sections give an entry, and the page's title line carries
# what `bank --version` prints. Where EMULATOR is given (its arguments joined by |), it runs the program.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")

function(run_bank argument_)
  # Without an account folder, --help names no path, whose letters could look like a variable.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=BANK_DIR --unset=XDG_DATA_HOME --unset=HOME ${emulator} "${BANK}"
                          ${argument_}
                  OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "bank ${argument_} exited with ${status}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The tag of each entry (the line after .TP) in the section named section_, as text without roff's escapes.
function(section_tags section_ result_)
  set(tags "")
  set(inSection FALSE)
  set(tagNext FALSE)
  foreach(line IN LISTS pageLines)
    if(line MATCHES "^\\.SH +\"?([^\"]*)\"?$")
      set(inSection FALSE)
      if(CMAKE_MATCH_1 STREQUAL section_)
        set(inSection TRUE)
      endif()
    elseif(inSection AND tagNext)
      string(REGEX REPLACE "^\\.[A-Z]+ " "" line "${line}")
      string(REGEX REPLACE "\\\\f([BIRP]|\\(..)" "" line "${line}")
      string(REPLACE "\\-" "-" line "${line}")
      list(APPEND tags "${line}")
      set(tagNext FALSE)
    elseif(inSection AND line MATCHES "^\\.TP")
      set(tagNext TRUE)
    endif()
  endforeach()
  set(${result_} "${tags}" PARENT_SCOPE)
endfunction()

function(expect_same what_ told_ byPage_)
  list(SORT told_)
  list(REMOVE_DUPLICATES told_)
  list(SORT byPage_)
  list(REMOVE_DUPLICATES byPage_)
  if(NOT told_ STREQUAL byPage_)
    message(FATAL_ERROR "bank --help names the ${what_} ${told_}; the manual page ${PAGE} gives entries to ${byPage_}")
  endif()
endfunction()

# One list item a line. Semicolons and brackets, which a CMake list reads as its own syntax, appear in no heading or tag.
file(READ "${PAGE}" page)
string(REGEX REPLACE "[][;]" " " page "${page}")
string(REPLACE "\n" ";" pageLines "${page}")
run_bank(--help)
set(help "${output}")

string(REGEX MATCHALL "--[a-z][a-z-]*" helpOptions "${help}")
section_tags(OPTIONS optionTags)
string(REGEX MATCHALL "--[a-z][a-z-]*" pageOptions "${optionTags}")
expect_same(options "${helpOptions}" "${pageOptions}")

# A variable in the help is $NAME, or a NAME with an underscore in it ("Set BANK_DIR").
string(REGEX MATCHALL "\\$?[A-Z][A-Z0-9_]*" words "${help}")
set(helpVariables "")
foreach(word IN LISTS words)
  if(word MATCHES "^\\$(.+)$")
    list(APPEND helpVariables "${CMAKE_MATCH_1}")
  elseif(word MATCHES "_")
    list(APPEND helpVariables "${word}")
  endif()
endforeach()
section_tags(ENVIRONMENT variableTags)
string(REGEX MATCHALL "[A-Z][A-Z0-9_]*" pageVariables "${variableTags}")
expect_same("environment variables" "${helpVariables}" "${pageVariables}")

run_bank(--version)
string(STRIP "${output}" version)
list(GET pageLines 0 title)
string(FIND "${title}" "\"${version}\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "bank --version prints \"${version}\"; the manual page's title line does not carry it: ${title}")
endif()
