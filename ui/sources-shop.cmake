# Sources of the skin shop (library `vesk_ui`).
list(APPEND VESK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShopBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopCategory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopCategoryButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItem.cpp
)
