# The scene components that hold LAN sessions, and the engine-backed
# main-thread context. Engine code, so kept out of the `lan` aggregate;
# included by lan/CMakeLists.txt after the aggregate is made.
set(_lan_components_dir ${CMAKE_CURRENT_LIST_DIR})
vesk_add_library(lan_components
  SOURCES
    ${_lan_components_dir}/Client.cpp
    ${_lan_components_dir}/EngineSyncContext.cpp
    ${_lan_components_dir}/Server.cpp
    ${_lan_components_dir}/Terminal.cpp
  DEPS lan engine)
