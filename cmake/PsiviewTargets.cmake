# psiview_core_library(name sources...): a plain C++ library (no Qt, no GL, no moc)
# with its psiview::name alias. psiview_qt_library(name sources...): one that may use
# Qt and GL. Both take their sources from an explicit list, so a renamed or missing
# file stops the configure.
function(psiview_core_library name)
  add_library(psiview_${name} STATIC ${ARGN})
  add_library(psiview::${name} ALIAS psiview_${name})
  set_target_properties(psiview_${name} PROPERTIES AUTOMOC OFF)
  target_include_directories(psiview_${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(psiview_qt_library name)
  add_library(psiview_${name} STATIC ${ARGN})
  add_library(psiview::${name} ALIAS psiview_${name})
  target_include_directories(psiview_${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
