#pragma once
// The screens of the interface are built by the user interface; the framework
// shows and hides them by menu state through UIView::UIViewTable().
#include "ui/UIView.h"
