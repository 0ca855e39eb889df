// Our own implementations of the sibling components of the hospital system.
