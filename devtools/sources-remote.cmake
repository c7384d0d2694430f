# Sources of the LAN remote-device client (library `vesk_devtools`): the link from the
# phone to a developer's host tool.
#
# The readers of what the host sends (texts, pictures, haptic data) need
# nothing of the sessions and are always built, so the fuzz build can reach
# them. The components hold LAN sessions, whose sockets need coroutine
# support the fuzz build's compiler lacks: they are left out of that build.
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/remote/RemoteImageDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote/RemoteText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote/VibrationReceiver.cpp
)
# PNG and JPEG pictures from the host are read with the system's libraries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VESK_REMOTE_IMAGES REQUIRED IMPORTED_TARGET libpng16 libjpeg)
list(APPEND VESK_DEPS PkgConfig::VESK_REMOTE_IMAGES)
if(NOT VESK_FUZZ)
  list(APPEND VESK_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/remote/ButtonServerConnect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/remote/InputListener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/remote/LANClient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/remote/ScreenReceiver.cpp
  )
  list(APPEND VESK_DEPS lan_components lan)
endif()
