# Creates the workspace database as a copy of the template, only when there is
# none: a rebuild must never wipe a builder's work.
if(NOT EXISTS "${WORKSPACE}")
  file(COPY_FILE "${TEMPLATE}" "${WORKSPACE}")
  message(STATUS "Created the workspace database ${WORKSPACE}")
endif()
