#pragma once
// Figures and their containers: what every graphic object of the program
// stands on.
//
//   figure.h               TFigure: flags, the change protocol, stream image
//   figure_set.h           TFigureSet: a read-only view with a spatial index
//   editable_figure_set.h  TEditableFigureSet: change groups, undo, hooks
//   figure_list.h          TFigureList: the editable set over a plain list
//   figure_base.h          TFigureBase: the document, its undo and modified flag
//   figure_attrs.h         TFigureAttr, TFigureAttrs: typed figure attributes
//   figure_set_attrs.h     TFigureSetAttrs: the attribute list of a set
//   figure_attr_values.h   record texts of attribute values
//   figure_texts.h         refusal texts and change captions

#include "graphics/editable_figure_set.h"
#include "graphics/figure.h"
#include "graphics/figure_attr_values.h"
#include "graphics/figure_attrs.h"
#include "graphics/figure_base.h"
#include "graphics/figure_list.h"
#include "graphics/figure_set.h"
#include "graphics/figure_set_attrs.h"
#include "graphics/figure_texts.h"
