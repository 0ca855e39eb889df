// The main window, its menus and timers, and report printing.
