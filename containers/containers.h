#pragma once
// The containers: the interactive plan view with its coordinate chain,
// view history and exchangeable interaction modes.

#include "containers/container_types.h"         // marks, grid looks, views, event types
#include "containers/composition.h"             // shared axes, standard scales and bookmarks
#include "containers/container_transformator.h" // model -> flat -> device of a container
#include "containers/container_mode_handler.h"  // the interaction mode base and class descriptors
#include "containers/custom_container.h"        // TCustomContainer, ContainerList, ContainerFromInterface
#include "containers/container_surfaces.h"      // the six drawing surfaces of a container
#include "containers/container_surface_object.h" // their automation object
#include "containers/container_mode_com.h"      // the mode handler of an outside mode object
#include "containers/navigation_modes.h"        // zoom in, zoom out and pan
#include "containers/quick_info_mode.h"         // the quick-info mode
#include "containers/measuring_modes.h"         // distance and area measuring
#include "containers/container.h"               // TContainer: the standard modes and Mode
#include "containers/mode_handler_object.h"     // the automation object of a mode handler
#include "containers/container_object.h"        // the container's automation object
#include "containers/composition_objects.h"     // the automation objects of compositions, bookmarks and scales
#include "containers/quick_info_hint.h"         // the quick-info box and balloon
#include "containers/view_animation.h"          // the animated view change
#include "containers/coordinate_system_form.h"  // the dialog of the axes and their rotation
#include "containers/layered_container.h"       // TLayeredContainer: timed, translucent layers and selection marks
#include "containers/vector_container.h"        // TVectorContainer: selecting and transforming figures
#include "containers/vector_edit_modes.h"       // the figure editing mode and its popup commands
