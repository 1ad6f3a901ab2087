#pragma once
// Keeping the screen alive while a long operation holds the user-interface
// thread and never returns to the event loop.

// Processes the pending events. The user's key and mouse input only
// updates the key state (so Escape can be polled) and is not delivered, so
// nothing the user does re-enters the running operation. Without a GUI
// application nothing happens.
void ProcessEventsWhileBusy();
