# Every src/<folder>/*.cpp is core (no Qt) unless it is a window or a platform
# stand-in: files named frm*, Form<Upper>*, KeyGuid*, Ui<Upper>*, and all of src/platform/.
function(yomi_collect_sources)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(src IN LISTS sources)
    get_filename_component(name ${src} NAME)
    if(folder STREQUAL "platform" OR name MATCHES "^(frm|Form[A-Z]|KeyGuid|Ui[A-Z])")
      set_property(GLOBAL APPEND PROPERTY YOMI_UI_SOURCES ${src})
      # Headers of windows carry Q_OBJECT; list them so AUTOMOC sees them.
      string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
      if(EXISTS ${header})
        set_property(GLOBAL APPEND PROPERTY YOMI_UI_SOURCES ${header})
      endif()
    else()
      set_property(GLOBAL APPEND PROPERTY YOMI_CORE_SOURCES ${src})
    endif()
  endforeach()
endfunction()
