// Keeps brevane_game a valid library while game folders are still empty.
