# The libraries are compiled in batches (see the top CMakeLists.txt). The
# files below keep file-local helpers whose names a neighbour in the same
# batch also uses, so each of them is compiled on its own.
set_source_files_properties(
  controls/text/ex_status_bar.cpp
  controls/text/formatted_text.cpp
  DIRECTORY controls PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  editor/additional_points/intersection_editor.cpp
  editor/pages/book_window_survey_list.cpp
  editor/pages/book_window_survey_points.cpp
  DIRECTORY editor PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  exchange/dxf_export.cpp
  exchange/text_export.cpp
  DIRECTORY exchange PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  foundation/geometry/angle_snapping.cpp
  foundation/geometry/system_axes.cpp
  DIRECTORY foundation PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  graphics/automation/shape_multipart_objects.cpp
  graphics/net_nearby.cpp
  graphics/shape_multipart.cpp
  DIRECTORY graphics PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  platform/com/dispatch_table.cpp
  platform/drawing/gdiplus.cpp
  platform/drawing/image_list.cpp
  platform/system/key_state.cpp
  platform/widgets/bevel.cpp
  DIRECTORY platform PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  plugin-import/end_aiming_point_form.cpp
  plugin-import/nikon_raw_survey_imports.cpp
  DIRECTORY plugin-import PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(
  projections/azimuthal_projections.cpp
  projections/conformal_conic_projections.cpp
  projections/equal_area_conic_projections.cpp
  projections/equidistant_conic_projections.cpp
  projections/normal_cylindrical_projections.cpp
  projections/perspective_conic_projection.cpp
  projections/polyconic_projections.cpp
  projections/pseudoazimuthal_projections.cpp
  projections/pseudoconic_projections.cpp
  projections/pseudocylindrical_projections.cpp
  DIRECTORY projections PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
