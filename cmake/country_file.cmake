# The country file (cty.csv of the country-files project, from Debian's
# hamradio-files package): the program carries it among its resources and
# the release zip beside it. CARDWATCH_COUNTRY_FILE names another copy.
find_file(CARDWATCH_COUNTRY_FILE cty.csv
          PATHS /usr/share/hamradio-files
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          DOC "The country file built into CardWatch (cty.csv)")
if(NOT CARDWATCH_COUNTRY_FILE OR NOT EXISTS "${CARDWATCH_COUNTRY_FILE}")
  message(FATAL_ERROR "The country file cty.csv was not found: install Debian's package hamradio-files "
                      "(scripts/setup.sh does), or name a copy with -DCARDWATCH_COUNTRY_FILE=<path>.")
endif()
# The build's copy, which the resource script, the tests and the release zip take.
set(CW_COUNTRY_FILE_COPY ${CMAKE_BINARY_DIR}/cty.csv)
configure_file(${CARDWATCH_COUNTRY_FILE} ${CW_COUNTRY_FILE_COPY} COPYONLY)
set(CW_GENERATED_INCLUDE ${CMAKE_BINARY_DIR}/generated)
file(WRITE ${CW_GENERATED_INCLUDE}/country_file_path.h.in
     "// Written by CMake: the build's copy of the country file, for the resource script.\n#define CW_COUNTRY_FILE_PATH \"@CW_COUNTRY_FILE_COPY@\"\n")
configure_file(${CW_GENERATED_INCLUDE}/country_file_path.h.in ${CW_GENERATED_INCLUDE}/country_file_path.h @ONLY)
# Every target that compiles the resource script (the program, and the tests
# that carry its resources) finds the header.
include_directories(${CW_GENERATED_INCLUDE})
