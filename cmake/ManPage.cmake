# Writes the game's manual page (troff, section 6) from its own --help and --version, so the page
# never drifts from the options the program takes.
#   cmake -DPROGRAM=path/to/castle-defence -DOUT=castle-defence.6 -P ManPage.cmake
foreach(var PROGRAM OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE result OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version failed: ${result}")
endif()

# Text set as troff input: backslashes are printed with \e, a dash is the minus sign \- (options
# stay copyable) and a line that would begin with a control character is guarded by \&.
function(troff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The help text holds brackets, which a CMake list would treat as grouping; a line at a time is
# taken from the string itself instead.
set(options "")
set(count 0)
set(synopsis "")
string(REGEX REPLACE "\n$" "" help "${help}")
while(NOT help STREQUAL "")
  string(FIND "${help}" "\n" at)
  if(at LESS 0)
    set(line "${help}")
    set(help "")
  else()
    string(SUBSTRING "${help}" 0 ${at} line)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${help}" ${at} -1 help)
  endif()
  if(line MATCHES "^usage: ([^ ]+)(.*)$")
    string(STRIP "${CMAKE_MATCH_2}" rest)
    troff_text(rest "${rest}")
    set(synopsis ".B ${CMAKE_MATCH_1}\n${rest}\n")
  elseif(line MATCHES "^  (-[^ ]+)(( [^ ]+)*)  +(.+)$")
    # An option, its argument and the start of its description.
    troff_text(name "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" argument)
    troff_text(argument "${argument}")
    troff_text(text "${CMAKE_MATCH_4}")
    if(argument STREQUAL "")
      string(APPEND options ".TP\n\\fB${name}\\fR\n${text}\n")
    else()
      string(APPEND options ".TP\n\\fB${name}\\fR \\fI${argument}\\fR\n${text}\n")
    endif()
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^   +([^ ].*)$")
    # The description goes on.
    string(REGEX REPLACE "  +" " " more "${CMAKE_MATCH_1}")
    troff_text(more "${more}")
    string(APPEND options "${more}\n")
  elseif(NOT line MATCHES "^ *$")
    message(FATAL_ERROR "ManPage.cmake: a line of --help it cannot read: \"${line}\"")
  endif()
endwhile()
if(synopsis STREQUAL "" OR count EQUAL 0)
  message(FATAL_ERROR "ManPage.cmake: --help shows no usage line or no option")
endif()

troff_text(version "${version}")
set(page ".TH CASTLE\\-DEFENCE 6 \"\" \"${version}\" \"Games\"
.SH NAME
castle\\-defence \\- a 2D castle\\-defence game
.SH SYNOPSIS
${synopsis}.SH DESCRIPTION
Day after day monsters walk in from the right toward the castle gate; the knight fights in front
of it, the archer shoots from the wall, and every kill pays for the upgrades that keep the castle
standing a day longer.
Started with no option, the game opens a window and is played with the mouse.
.PP
With \\fB\\-\\-headless\\fR it runs without a window at a fixed frame rate, for as long as
\\fB\\-\\-seconds\\fR says, pressing what a \\fB\\-\\-script\\fR file tells it to, and can write its
state with \\fB\\-\\-dump\\fR and its last frame with \\fB\\-\\-screenshot\\fR.
.SH OPTIONS
${options}.SH FILES
The save, the settings and the log live in the folder given with \\fB\\-\\-data\\-dir\\fR, by
default \\fI$XDG_DATA_HOME/castle\\-defence/castle\\-defence/\\fR, where \\fI$XDG_DATA_HOME\\fR is
\\fI\\(ti/.local/share\\fR when it is not set.
.SH EXIT STATUS
0 when the game ends normally, 1 when it could not start or could not write a file, and 2 for a
bad option or script line, with a message naming it.
")
file(WRITE ${OUT} "${page}")
