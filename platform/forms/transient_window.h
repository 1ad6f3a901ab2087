#pragma once
// Windows that stand over another: the window system keeps such a window
// above its owner's, and a modal window lets the mouse through to the
// windows that stand over it.

class QWidget;

// Makes the top-level Window stand over Owner's window.
void StandOver(QWidget& Window, QWidget& Owner);
