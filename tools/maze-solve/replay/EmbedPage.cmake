# Makes the replay page's template into a C++ source: the style and the script are put inline
# into the page, and the page's content security policy lets exactly them run, by their
# SHA-256 hashes. What stays open is {{title}} and {{data}}, which maze-solve fills in.
#
#   cmake -DPAGE=replay.html -DSTYLE=replay.css -DSCRIPT=replay.js -DOUTPUT=ReplayTemplate.cpp
#         -P EmbedPage.cmake

# The base64 form of a digest given in hexadecimal digits.
function(hex_to_base64 hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(text "")
  set(at 0)
  while(at LESS length)
    math(EXPR left "${length} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    math(EXPR missing "6 - ${left}")
    string(REPEAT "0" ${missing} zeros)
    math(EXPR value "0x${group}${zeros}")
    math(EXPR kept "${left} * 2 / 3 + 1")  # characters that carry bits: 4, 3 or 2
    foreach(shift 18 12 6 0)
      if(kept GREATER 0)
        math(EXPR index "(${value} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 character)
        string(APPEND text "${character}")
      else()
        string(APPEND text "=")
      endif()
      math(EXPR kept "${kept} - 1")
    endforeach()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(inline_hash content result)
  string(SHA256 hex "${content}")
  hex_to_base64("${hex}" base64)
  set(${result} "sha256-${base64}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
file(READ "${SCRIPT}" script)
inline_hash("${style}" style_hash)
inline_hash("${script}" script_hash)
string(REPLACE "{{style-hash}}" "${style_hash}" page "${page}")
string(REPLACE "{{script-hash}}" "${script_hash}" page "${page}")
string(REPLACE "{{style}}" "${style}" page "${page}")
string(REPLACE "{{script}}" "${script}" page "${page}")

set(delimiter "page")
string(FIND "${page}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "The replay page holds the end of its own string literal")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made by EmbedPage.cmake from ${PAGE}; edit that file instead.\n"
  "#include \"ReplayTemplate.h\"\n\n"
  "const std::string_view kReplayTemplate = R\"${delimiter}(${page})${delimiter}\";\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
